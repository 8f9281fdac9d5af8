import { constants, inflateSync, type ZlibOptions } from 'node:zlib';
import { InflateBudget, InflateCapError } from './inflateBudget.js';

// How far a PDF's compressed streams inflate, measured before the PDF reader opens the file:
// the reader keeps every stream it decodes in memory whole, and a stream of a few hundred
// kilobytes can claim gigabytes. Every stream is sought with one pass over the bytes (an upload
// is anyone's bytes: a pattern that backtracks turns a small file into minutes of work).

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

/** Streams the reader never decodes to find a file's text: pictures, metadata, attachments. */
const NOT_READ: [string, string][] = [
  ['Subtype', 'Image'],
  ['Type', 'Metadata'],
  ['Type', 'EmbeddedFile'],
];

/** Whether the stream with this dictionary is Flate-compressed data the reader decodes. */
function isReadFlate(dict: string): boolean {
  const names = namesOf(dict);
  const pairs = new Set(names.slice(1).map((n, k) => `${names[k]}/${n}`));
  if (NOT_READ.some(([key, value]) => pairs.has(`${key}/${value}`))) return false;
  const filters = names.filter((n) => n.endsWith('Decode') && n !== 'Decode');
  return filters.length === 1 && filters[0] === 'FlateDecode';
}

/** Where the object holding a stream starts: its "obj" keyword, looked for back to `floor`. */
function objectStart(raw: string, streamAt: number, floor: number): number {
  for (let k = streamAt - 3; k >= floor; k--) {
    if (raw.charCodeAt(k) === 111 /* o */ && raw.startsWith('obj', k)) return k + 3;
  }
  return floor;
}

/** Inflates what there is: the reader decodes a cut-off stream as far as it goes, so it counts. */
const inflateAsFarAsItGoes = (data: Buffer, options: ZlibOptions) =>
  inflateSync(data, { ...options, finishFlush: constants.Z_SYNC_FLUSH });

/**
 * Throws InflateCapError when the file's Flate streams together inflate past the budget.
 * A stream that does not inflate as it stands (damaged, or encrypted) is passed over: the
 * reader's time and memory limits are what bound those.
 */
export function checkPdfInflation(file: Buffer, budget = new InflateBudget()): void {
  const raw = file.toString('latin1');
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
    if (stop < 0) return;
    floor = stop + 9;
    if (dict.endsWith('>>') && isReadFlate(dict)) {
      try {
        budget.inflate(file.subarray(start, stop), inflateAsFarAsItGoes);
      } catch (err) {
        if (err instanceof InflateCapError) throw err;
      }
    }
    at = raw.indexOf('stream', floor);
  }
}
