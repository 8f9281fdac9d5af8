// Stored rich text (HTML) as the pieces a PDF draws: runs of text with their styles, line breaks,
// list rows with their markers, and images.

export interface PdfTextPiece {
  kind: 'text';
  text: string;
  bold: boolean;
  italic: boolean;
  underline: boolean;
  size: number;
  align: 'top' | 'bottom' | 'baseline';
}

export interface PdfBreakPiece {
  kind: 'break';
}

export interface PdfListRowPiece {
  kind: 'listRow';
  indent: number;
  marker: string;
}

export interface PdfImagePiece {
  kind: 'image';
  src: string;
  width: number;
  height: number;
  marginVertical: number;
}

export type PdfRichPiece = PdfTextPiece | PdfBreakPiece | PdfListRowPiece | PdfImagePiece;

const TOKEN = /<[^>]*>|[^<]+/g;
const LIST_INDENT = 15;

interface OpenList {
  kind: 'ul' | 'ol';
  counter: number;
}

function attribute(tag: string, name: string): string | null {
  const match = new RegExp(`\\b${name}\\s*=\\s*("([^"]*)"|'([^']*)'|([^\\s>]+))`, 'i').exec(tag);
  return match ? (match[2] ?? match[3] ?? match[4] ?? '') : null;
}

const sizeOf = (value: string | null, fallback: number) => {
  const n = value === null ? NaN : Number.parseFloat(value);
  return Number.isFinite(n) && n > 0 ? n : fallback;
};

const ENTITIES: Record<string, string> = {
  amp: '&',
  lt: '<',
  gt: '>',
  quot: '"',
  '#39': "'",
  nbsp: ' ',
};
const decode = (text: string) =>
  text.replace(/&(amp|lt|gt|quot|#39|nbsp);/g, (_m, e: string) => ENTITIES[e]);

/** The pieces of the rich text; null for empty input. */
export function richTextToPdf(html: string | null | undefined): PdfRichPiece[] | null {
  if (!html || html.trim() === '') return null;
  const pieces: PdfRichPiece[] = [];
  const flags = { b: false, i: false, u: false, sup: false, sub: false };
  const lists: OpenList[] = [];
  for (const token of html.replace(/[\r\n]+/g, '').match(TOKEN) ?? []) {
    if (token.startsWith('<')) {
      const match = /^<\s*(\/?)\s*([a-z0-9]+)/i.exec(token);
      if (!match) continue;
      const closing = match[1] === '/';
      const name = match[2].toLowerCase();
      if (name in flags) flags[name as keyof typeof flags] = !closing;
      else if (name === 'br') pieces.push({ kind: 'break' });
      else if (name === 'img' && !closing)
        pieces.push({
          kind: 'image',
          src: attribute(token, 'src') ?? '',
          width: sizeOf(attribute(token, 'width'), 100),
          height: sizeOf(attribute(token, 'height'), 80),
          marginVertical: 4,
        });
      else if (name === 'ul' || name === 'ol') {
        if (closing) lists.pop();
        else lists.push({ kind: name, counter: 0 });
      } else if (name === 'li') {
        const list = lists[lists.length - 1];
        if (closing) pieces.push({ kind: 'break' });
        else if (list) {
          list.counter += 1;
          pieces.push({
            kind: 'listRow',
            indent: LIST_INDENT * lists.length,
            marker: list.kind === 'ol' ? `${list.counter}.` : '•',
          });
        }
      }
      continue;
    }
    const text = decode(token).trim();
    if (!text) continue;
    pieces.push({
      kind: 'text',
      text,
      bold: flags.b,
      italic: flags.i,
      underline: flags.u,
      size: flags.sup || flags.sub ? 8 : 12,
      align: flags.sup ? 'top' : flags.sub ? 'bottom' : 'baseline',
    });
  }
  return pieces;
}
