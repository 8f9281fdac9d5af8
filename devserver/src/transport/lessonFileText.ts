import { inflateRawSync, inflateSync, type ZlibOptions } from 'node:zlib';

// The text lines of an uploaded lesson-note file: a Word file's paragraphs, or the text a PDF
// draws. A file whose text cannot be read (a scan, a damaged file) gives no lines. Every scan
// here is a single pass over the bytes: an upload is anyone's bytes, and a pattern that
// backtracks turns a small file into minutes of work.

/**
 * How much a file may inflate to, all its compressed parts together. A lesson note is text:
 * the document part of a Word file with a whole term of notes, tables and styling is a few
 * megabytes, and a PDF's page streams less. 32 MB is several times the largest real note, and
 * still keeps a small archive that claims gigabytes (a "zip bomb") from filling the reader's
 * memory.
 */
export const MAX_INFLATED_BYTES = 32 * 1024 * 1024;

/** The file would inflate past the cap: it is not read at all. */
export class InflateCapError extends Error {
  constructor() {
    super('The file inflates past the size a lesson note can have.');
  }
}

/** What is left of one file's inflate allowance. */
export class InflateBudget {
  constructor(private left = MAX_INFLATED_BYTES) {}

  /** The data inflated, counted against the allowance; zlib's own errors pass through. */
  inflate(data: Buffer, inflater: (d: Buffer, o: ZlibOptions) => Buffer): Buffer {
    let out: Buffer;
    try {
      // zlib stops as soon as the output passes the limit, so a bomb costs only the allowance.
      out = inflater(data, { maxOutputLength: Math.max(1, this.left) });
    } catch (err) {
      if ((err as { code?: string }).code === 'ERR_BUFFER_TOO_LARGE') throw new InflateCapError();
      throw err;
    }
    if (out.length > this.left) throw new InflateCapError();
    this.left -= out.length;
    return out;
  }
}

const EOCD = 0x06054b50;
const CENTRAL = 0x02014b50;
const LOCAL = 0x04034b50;

/**
 * One entry of a zip archive, inflated; null when it is missing or the archive is damaged.
 * Throws InflateCapError when the entry inflates past the budget.
 */
export function zipEntry(zip: Buffer, name: string, budget = new InflateBudget()): Buffer | null {
  let end = -1;
  for (let i = zip.length - 22; i >= Math.max(0, zip.length - 65_557); i--) {
    if (zip.readUInt32LE(i) === EOCD) {
      end = i;
      break;
    }
  }
  if (end < 0) return null;
  const wanted = Buffer.from(name, 'utf8');
  const count = zip.readUInt16LE(end + 10);
  let at = zip.readUInt32LE(end + 16);
  for (let n = 0; n < count && at + 46 <= zip.length; n++) {
    if (zip.readUInt32LE(at) !== CENTRAL) return null;
    const method = zip.readUInt16LE(at + 10);
    const size = zip.readUInt32LE(at + 20);
    const nameLength = zip.readUInt16LE(at + 28);
    const extra = zip.readUInt16LE(at + 30);
    const comment = zip.readUInt16LE(at + 32);
    const local = zip.readUInt32LE(at + 42);
    if (
      nameLength === wanted.length &&
      zip.subarray(at + 46, at + 46 + nameLength).equals(wanted)
    ) {
      if (local + 30 > zip.length || zip.readUInt32LE(local) !== LOCAL) return null;
      const start = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
      const data = zip.subarray(start, start + size);
      if (method === 0) return data;
      if (method === 8) return budget.inflate(data, inflateRawSync);
      return null;
    }
    at += 46 + nameLength + extra + comment;
  }
  return null;
}

const XML_ENTITIES: Record<string, string> = {
  amp: '&',
  lt: '<',
  gt: '>',
  quot: '"',
  apos: "'",
};

/** One entity's text (without "&" and ";"), or null when it is no entity this reader knows. */
function entityText(e: string): string | null {
  if (e[0] !== '#') return XML_ENTITIES[e] ?? null;
  const hex = e[1] === 'x' || e[1] === 'X';
  const digits = e.slice(hex ? 2 : 1);
  if (!digits || !(hex ? /^[0-9a-fA-F]+$/ : /^[0-9]+$/).test(digits)) return null;
  const code = parseInt(digits, hex ? 16 : 10);
  return code <= 0x10ffff ? String.fromCodePoint(code) : null;
}

/** XML character data with its entities undone; an unknown entity is left as written. */
export function xmlText(s: string): string {
  let out = '';
  let from = 0;
  for (let amp = s.indexOf('&'); amp >= 0; amp = s.indexOf('&', amp + 1)) {
    // The longest entity written is "&#x10FFFF;"; looking further would rescan long text.
    const semi = s.indexOf(';', amp + 1);
    if (semi < 0 || semi - amp > 10) continue;
    const text = entityText(s.slice(amp + 1, semi));
    if (text === null) continue;
    out += s.slice(from, amp) + text;
    from = semi + 1;
    amp = semi;
  }
  return out + s.slice(from);
}

const collapse = (s: string) => s.replace(/\s+/g, ' ').trim();

/** The name of the tag that starts at `lt` ("w:t", "/w:p"), read up to a blank, "/" or ">". */
function tagName(xml: string, lt: number, gt: number): string {
  let i = lt + 1;
  if (xml[i] === '/') i++;
  while (i < gt && !/[\s/>]/.test(xml[i])) i++;
  return xml.slice(lt + 1, i);
}

/** The paragraphs of a Word document's XML: the text of its runs, tabs and breaks as blanks. */
export function wordXmlLines(xml: string): string[] {
  const lines: string[] = [];
  let line = '';
  let lt = xml.indexOf('<');
  while (lt >= 0) {
    const gt = xml.indexOf('>', lt + 1);
    if (gt < 0) break;
    const name = tagName(xml, lt, gt);
    const selfClosing = xml[gt - 1] === '/';
    const next = xml.indexOf('<', gt + 1);
    if (name === 'w:t' && !selfClosing) {
      line += xmlText(xml.slice(gt + 1, next < 0 ? xml.length : next));
    } else if (name === 'w:tab' || name === 'w:br' || name === 'w:cr') {
      line += ' ';
    } else if (name === '/w:p') {
      const text = collapse(line);
      if (text) lines.push(text);
      line = '';
    }
    lt = next;
  }
  const text = collapse(line);
  if (text) lines.push(text);
  return lines;
}

/** A Word (.docx) file's paragraphs. Throws InflateCapError for a file that inflates too far. */
export function docxLines(file: Buffer): string[] {
  let xml: Buffer | null;
  try {
    xml = zipEntry(file, 'word/document.xml');
  } catch (err) {
    if (err instanceof InflateCapError) throw err;
    return [];
  }
  return xml ? wordXmlLines(xml.toString('utf8')) : [];
}

const isWhite = (c: number) => c === 32 || c === 10 || c === 13 || c === 9 || c === 12 || c === 0;
/** PDF delimiters: ( ) < > [ ] { } / % */
const isDelimiter = (c: number) =>
  c === 40 ||
  c === 41 ||
  c === 60 ||
  c === 62 ||
  c === 91 ||
  c === 93 ||
  c === 123 ||
  c === 125 ||
  c === 47 ||
  c === 37;
const isRegular = (c: number) => !isWhite(c) && !isDelimiter(c);

const ESCAPES: Record<string, string> = { n: '\n', r: '\r', t: '\t', b: '', f: '' };

/**
 * The PDF string literal that opens at `open` ("("), its escapes undone, and the index after
 * it. Balanced parentheses inside belong to the string; an unclosed string runs to the end.
 */
export function pdfLiteral(s: string, open: number): { text: string; end: number } {
  let text = '';
  let depth = 1;
  let run = open + 1;
  let i = open + 1;
  while (i < s.length) {
    const c = s[i];
    if (c === '\\') {
      text += s.slice(run, i);
      const e = s[i + 1] ?? '';
      i += 2;
      if (e >= '0' && e <= '7') {
        let digits = e;
        while (digits.length < 3 && s[i] >= '0' && s[i] <= '7') digits += s[i++];
        text += String.fromCharCode(parseInt(digits, 8) & 0xff);
      } else if (e === '\r') {
        if (s[i] === '\n') i++;
      } else if (e !== '\n') {
        text += ESCAPES[e] ?? e;
      }
      run = i;
      continue;
    }
    if (c === '(') depth++;
    else if (c === ')' && --depth === 0) {
      return { text: text + s.slice(run, i), end: i + 1 };
    }
    i++;
  }
  return { text: text + s.slice(run), end: s.length };
}

/** The text shown by one content stream, a line for each text line it moves to. */
export function contentLines(s: string): string[] {
  const lines: string[] = [];
  let current = '';
  const flush = () => {
    const line = collapse(current);
    if (line) lines.push(line);
    current = '';
  };
  // Only the operand right before an operator matters to the text operators read here.
  let last: string | string[] | null = null;
  let array: string[] | null = null;
  let depth = 0;
  let i = 0;
  while (i < s.length) {
    const c = s.charCodeAt(i);
    if (isWhite(c)) {
      i++;
    } else if (c === 40 /* ( */) {
      const { text, end } = pdfLiteral(s, i);
      if (array) array.push(text);
      else last = text;
      i = end;
    } else if (c === 91 /* [ */) {
      if (depth++ === 0) array = [];
      i++;
    } else if (c === 93 /* ] */) {
      if (depth > 0 && --depth === 0) {
        last = array;
        array = null;
      }
      i++;
    } else if (c === 60 /* < */) {
      if (s.charCodeAt(i + 1) === 60) i += 2;
      else {
        // A hex string: glyph codes, not text this reader can show.
        const close = s.indexOf('>', i + 1);
        i = close < 0 ? s.length : close + 1;
        if (!array) last = null;
      }
    } else if (c === 37 /* % */) {
      while (i < s.length && s[i] !== '\n' && s[i] !== '\r') i++;
    } else if (!isRegular(c)) {
      // ">", "{", "}", and "/" that starts a name: no text either way.
      i++;
      if (c === 47) while (i < s.length && isRegular(s.charCodeAt(i))) i++;
      if (!array) last = null;
    } else {
      const start = i;
      while (i < s.length && isRegular(s.charCodeAt(i))) i++;
      if (array) continue;
      const word = s.slice(start, i);
      if (word === 'Tj' && typeof last === 'string') current += last;
      else if ((word === "'" || word === '"') && typeof last === 'string') {
        flush();
        current += last;
      } else if (word === 'TJ' && Array.isArray(last)) current += last.join('');
      else if (word === 'T*' || word === 'Td' || word === 'TD' || word === 'ET') flush();
      else if (word === 'ID') i = inlineImageEnd(s, i);
      last = null;
    }
  }
  flush();
  return lines;
}

/** The index after an inline image's data ("ID" … "EI"), whose bytes are not text. */
function inlineImageEnd(s: string, from: number): number {
  for (let at = s.indexOf('EI', from); at >= 0; at = s.indexOf('EI', at + 2)) {
    if (isWhite(s.charCodeAt(at - 1)) && !isRegular(s.charCodeAt(at + 2) || 32)) return at + 2;
  }
  return s.length;
}

/** The names a dictionary's text holds, in order ("/Filter /FlateDecode" → Filter, FlateDecode). */
function namesOf(dict: string): string[] {
  const names: string[] = [];
  for (let slash = dict.indexOf('/'); slash >= 0; slash = dict.indexOf('/', slash + 1)) {
    let end = slash + 1;
    while (end < dict.length && isRegular(dict.charCodeAt(end))) end++;
    names.push(dict.slice(slash + 1, end));
    slash = end - 1;
  }
  return names;
}

/** Streams that hold no page text: pictures, fonts, cross-references, metadata, attachments. */
const NOT_TEXT: [string, string][] = [
  ['Subtype', 'Image'],
  ['Type', 'XRef'],
  ['Type', 'ObjStm'],
  ['Type', 'Metadata'],
  ['Type', 'EmbeddedFile'],
  ['Subtype', 'Type1C'],
  ['Subtype', 'CIDFontType0C'],
  ['Subtype', 'OpenType'],
];

type StreamCoding = 'plain' | 'flate' | 'skip';

function codingOf(dict: string): StreamCoding {
  const names = namesOf(dict);
  const pairs = new Set(names.slice(1).map((n, k) => `${names[k]}/${n}`));
  if (NOT_TEXT.some(([key, value]) => pairs.has(`${key}/${value}`))) return 'skip';
  if (names.some((n) => n === 'Length1' || n === 'Length2' || n === 'Length3')) return 'skip';
  const filters = names.filter((n) => n.endsWith('Decode') && n !== 'Decode');
  if (filters.length === 0) return names.includes('Filter') ? 'skip' : 'plain';
  return filters.length === 1 && filters[0] === 'FlateDecode' ? 'flate' : 'skip';
}

/** Where the object holding a stream starts: its "obj" keyword, looked for back to `floor`. */
function objectStart(raw: string, streamAt: number, floor: number): number {
  for (let k = streamAt - 3; k >= floor; k--) {
    if (raw.charCodeAt(k) === 111 /* o */ && raw.startsWith('obj', k)) return k + 3;
  }
  return floor;
}

/**
 * The text a PDF draws, from its plain and Flate-compressed content streams. A stream that
 * fails to inflate is passed over; a file that inflates past the cap throws InflateCapError.
 */
export function pdfLines(file: Buffer, budget = new InflateBudget()): string[] {
  const raw = file.toString('latin1');
  const lines: string[] = [];
  // Text before this index has been looked at: each stream's dictionary is sought only in
  // the part between the previous stream and this one, so the whole file is read once.
  let floor = 0;
  let at = raw.indexOf('stream');
  while (at >= 0) {
    const after = at + 6;
    let start = after;
    if (raw[start] === '\r') start++;
    const isKeyword = !raw.startsWith('end', at - 3) && raw[start] === '\n';
    if (!isKeyword) {
      at = raw.indexOf('stream', after);
      continue;
    }
    start++;
    const dict = raw.slice(objectStart(raw, at, floor), at).trimEnd();
    const stop = raw.indexOf('endstream', start);
    if (stop < 0) break;
    floor = stop + 9;
    if (dict.endsWith('>>')) {
      const coding = codingOf(dict);
      let body: Buffer | null = coding === 'skip' ? null : file.subarray(start, stop);
      if (body && coding === 'flate') {
        try {
          body = budget.inflate(body, inflateSync);
        } catch (err) {
          if (err instanceof InflateCapError) throw err;
          body = null;
        }
      }
      // One at a time: spreading a stream of millions of lines would overflow the stack.
      if (body) for (const line of contentLines(body.toString('latin1'))) lines.push(line);
    }
    at = raw.indexOf('stream', floor);
  }
  return lines;
}
