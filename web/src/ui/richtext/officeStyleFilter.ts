// Word and Google Docs write long inline styles that mostly restate the defaults of the page
// they were written on. Only the properties a reader notices survive, and only when they differ
// from ordinary body text.

const NUMBERED_SIZE = /^(\d+(?:\.\d+)?|\.\d+)(pt|px)$/i;

const squash = (v: string) => v.toLowerCase().replace(/\s+/g, '');

const DROPPED: Record<string, (value: string, tag: string) => boolean> = {
  color: (v) =>
    ['windowtext', 'auto', 'black', '#000000', '#000', 'rgb(0,0,0)', 'inherit', 'initial'].includes(
      squash(v),
    ),
  'background-color': (v) =>
    ['transparent', 'white', '#fff', '#ffffff', 'window', 'none'].includes(v.toLowerCase()),
  'font-weight': (v) => ['normal', '400'].includes(v.toLowerCase()),
  'font-style': (v) => v.toLowerCase() === 'normal',
  'text-decoration': (v) => v.toLowerCase() === 'none',
  'text-decoration-line': () => false,
  'vertical-align': () => false,
  'text-align': (v, tag) => tag !== 'p' && ['left', 'start', 'justify'].includes(v.toLowerCase()),
  'font-size': () => false,
};

const RENAMED: Record<string, string> = {
  background: 'background-color',
  'mso-highlight': 'background-color',
};

/** Font sizes in points; null when the size is not a plain pt or px number. */
function points(value: string): number | null {
  const m = NUMBERED_SIZE.exec(value);
  if (!m) return null;
  const n = Number(m[1]);
  return m[2].toLowerCase() === 'px' ? n * 0.75 : n;
}

/** A kept font size in pixels, or null when it is ordinary body size or not a number. */
function fontSize(value: string): string | null {
  const pt = points(value);
  if (pt === null || (pt >= 10 && pt <= 12.5)) return null;
  return `${Math.round(4 * pt) / 3}px`;
}

/** The style text with only the properties worth keeping, written "name: value; …". */
export function filterOfficeStyle(style: string, tag: string): string {
  const kept: string[] = [];
  for (const declaration of style.split(';')) {
    const colon = declaration.indexOf(':');
    if (colon < 0) continue;
    let name = declaration.slice(0, colon).trim().toLowerCase();
    let value = declaration
      .slice(colon + 1)
      .trim()
      .replace(/\s*!important\s*$/i, '')
      .trim();
    if (!name || !value) continue;
    name = RENAMED[name] ?? name;
    const dropped = DROPPED[name];
    if (!dropped || dropped(value, tag.toLowerCase())) continue;
    if (name === 'font-size') {
      const size = fontSize(value);
      if (size === null) continue;
      value = size;
    }
    kept.push(`${name}: ${value}`);
  }
  return kept.join('; ');
}
