import { inflateRawSync } from 'node:zlib';
import { InflateBudget, InflateCapError } from './inflateBudget.js';

// The text lines of an uploaded Word file: its paragraphs. A file whose text cannot be read (a
// damaged file) gives no lines. Every scan here is a single pass over the bytes: an upload is
// anyone's bytes, and a pattern that backtracks turns a small file into minutes of work.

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
