// Rich text written on a light page is shown on the app's own surfaces: a text colour of its
// own would vanish on the dark theme, so it is dropped, and a passage with a background of its
// own keeps dark text that stays readable on that background.

const property = (declaration: string) => declaration.split(':')[0].trim().toLowerCase();

export function readableStyle(style: string): string {
  const kept = style
    .split(';')
    .map((d) => d.trim())
    .filter((d) => d !== '' && property(d) !== 'color');
  const out = kept.join('; ');
  const hasBackground = kept.some((d) => property(d).startsWith('background'));
  return hasBackground ? `${out}; color: #0f172a` : out;
}

/** The html with every style attribute made readable. */
export function readableHtml(html: string): string {
  if (!html || typeof DOMParser === 'undefined') return html ?? '';
  const doc = new DOMParser().parseFromString(`<body>${html}</body>`, 'text/html');
  for (const el of Array.from(doc.body.querySelectorAll('[style]'))) {
    const style = readableStyle(el.getAttribute('style') ?? '');
    if (style) el.setAttribute('style', style);
    else el.removeAttribute('style');
  }
  return doc.body.innerHTML;
}
