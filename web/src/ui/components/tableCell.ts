// How the older kit's table shows one text cell.
export type TextCellKind = 'image' | 'centred' | 'text';

const ADDRESS = /^(https?:\/\/\S+|data:image\/[a-z0-9.+-]+[;,]\S*)$/i;

/**
 * A long first word is a picture only when it is a web or data address; any other long token
 * (an e-mail, an id) stays text.
 */
export function textCellKind(text: string): TextCellKind {
  const first = text.split(' ')[0] ?? '';
  if (first.length > 30 && ADDRESS.test(first)) return 'image';
  if (first.length < 3) return 'centred';
  return 'text';
}
