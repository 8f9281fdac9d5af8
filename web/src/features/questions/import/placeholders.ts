// Rich text that must survive the plain-text recognisers (a superscript, a formula) travels
// through them as one in-band token made only of private-use characters, so no pattern of
// theirs can split or match inside it. Each token carries both forms: the HTML the editor
// shows and the plain text an answer kept as text uses.

const OPEN = '\uE000';
const CLOSE = '\uE001';
const NIBBLE_BASE = 0xe010;

export interface PlaceholderForms {
  h: string;
  t: string;
}

const TOKEN = /\uE000([\uE010-\uE01F]*)\uE001/g;

/** &, < and > as entities: text that becomes rich text must never become markup. */
export const escapeHtml = (text: string): string =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

export function encodePlaceholder(forms: PlaceholderForms): string {
  const json = JSON.stringify({ h: forms.h, t: forms.t });
  let body = '';
  for (let i = 0; i < json.length; i++) {
    const unit = json.charCodeAt(i);
    for (let shift = 12; shift >= 0; shift -= 4)
      body += String.fromCharCode(NIBBLE_BASE + ((unit >> shift) & 0xf));
  }
  return OPEN + body + CLOSE;
}

function decode(body: string): PlaceholderForms {
  let json = '';
  for (let i = 0; i + 4 <= body.length; i += 4) {
    let unit = 0;
    for (let j = 0; j < 4; j++) unit = (unit << 4) | (body.charCodeAt(i + j) - NIBBLE_BASE);
    json += String.fromCharCode(unit);
  }
  try {
    const parsed = JSON.parse(json) as Partial<PlaceholderForms>;
    return {
      h: typeof parsed.h === 'string' ? parsed.h : '',
      t: typeof parsed.t === 'string' ? parsed.t : '',
    };
  } catch {
    return { h: '', t: '' };
  }
}

export const hasPlaceholder = (text: string): boolean => text.includes(OPEN);

export const placeholdersToHtml = (text: string): string =>
  text.replace(TOKEN, (_, body: string) => decode(body).h);

export const placeholdersToText = (text: string): string =>
  text.replace(TOKEN, (_, body: string) => decode(body).t);

/** Plain text that becomes rich text: escaped, then its tokens resolved to their HTML. */
export const textToRichHtml = (text: string): string => placeholdersToHtml(escapeHtml(text));

const SUPERSCRIPTS: Readonly<Record<string, string>> = {
  '0': '⁰',
  '1': '¹',
  '2': '²',
  '3': '³',
  '4': '⁴',
  '5': '⁵',
  '6': '⁶',
  '7': '⁷',
  '8': '⁸',
  '9': '⁹',
  '+': '⁺',
  '-': '⁻',
  '=': '⁼',
  '(': '⁽',
  ')': '⁾',
  n: 'ⁿ',
  i: 'ⁱ',
};
const SUBSCRIPTS: Readonly<Record<string, string>> = {
  '0': '₀',
  '1': '₁',
  '2': '₂',
  '3': '₃',
  '4': '₄',
  '5': '₅',
  '6': '₆',
  '7': '₇',
  '8': '₈',
  '9': '₉',
  '+': '₊',
  '-': '₋',
  '=': '₌',
  '(': '₍',
  ')': '₎',
};

/** The two forms of a raised or lowered piece of text. */
export function supSubForms(kind: 'sup' | 'sub', text: string): PlaceholderForms {
  const table = kind === 'sup' ? SUPERSCRIPTS : SUBSCRIPTS;
  const chars = [...text];
  let t: string;
  if (chars.length && chars.every((c) => c in table)) t = chars.map((c) => table[c]).join('');
  else if (/^[A-Za-z0-9]$/.test(text)) t = (kind === 'sup' ? '^' : '_') + text;
  else t = `${kind === 'sup' ? '^' : '_'}(${text})`;
  return { h: `<${kind}>${escapeHtml(text)}</${kind}>`, t };
}

export const supSubPlaceholder = (kind: 'sup' | 'sub', text: string): string =>
  encodePlaceholder(supSubForms(kind, text));

/** A formula: the stored inline-maths element, and its plain text. */
export function mathPlaceholder(latex: string, text: string): string {
  const attr = escapeHtml(latex).replace(/"/g, '&quot;');
  return encodePlaceholder({
    h: `<span data-type="inline-math" data-latex="${attr}"></span>`,
    t: text,
  });
}
