// A one-page sheet for a printed code (a classroom's code, a duty post's code): the title, a few
// grey lines and the code's picture, centred, ready for the hidden print frame.

const ENTITIES: Readonly<Record<string, string>> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#39;',
};

/** Text made safe for the page's body and its attributes, whichever quote they use. */
export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => ENTITIES[c]);
}

const SHEET_STYLE =
  'body{margin:0;padding:24px;font-family:sans-serif;text-align:center;color:#000}' +
  'h1{margin:0 0 16px;font-size:24px}' +
  'p{margin:0 0 12px;color:#555;font-size:14px}' +
  'img{display:block;margin:16px auto 0;width:320px;height:320px}';

export function codeSheetHtml(title: string, lines: readonly string[], image: string): string {
  const safeTitle = escapeHtml(title);
  const paragraphs = lines.map((line) => `<p>${escapeHtml(line)}</p>`).join('');
  return (
    '<!DOCTYPE html><html><head><meta charset="utf-8">' +
    `<title>${safeTitle}</title><style>${SHEET_STYLE}</style></head>` +
    `<body><h1>${safeTitle}</h1>${paragraphs}` +
    `<img src="${escapeHtml(image)}" alt="${safeTitle}" width="320" height="320">` +
    '</body></html>'
  );
}
