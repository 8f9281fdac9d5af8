import { inflateRawSync, inflateSync } from 'node:zlib';

// The text lines of an uploaded lesson-note file: a Word file's paragraphs, or the text a PDF
// draws. A file whose text cannot be read (a scan, a damaged file) gives no lines.

const EOCD = 0x06054b50;
const CENTRAL = 0x02014b50;
const LOCAL = 0x04034b50;

/** One entry of a zip archive, inflated; null when it is missing or the archive is damaged. */
export function zipEntry(zip: Buffer, name: string): Buffer | null {
  let end = -1;
  for (let i = zip.length - 22; i >= Math.max(0, zip.length - 65_557); i--) {
    if (zip.readUInt32LE(i) === EOCD) {
      end = i;
      break;
    }
  }
  if (end < 0) return null;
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
    const entry = zip.toString('utf8', at + 46, at + 46 + nameLength);
    if (entry === name) {
      if (local + 30 > zip.length || zip.readUInt32LE(local) !== LOCAL) return null;
      const start = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
      const data = zip.subarray(start, start + size);
      if (method === 0) return data;
      if (method === 8) return inflateRawSync(data);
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

function xmlText(s: string): string {
  return s.replace(/&(#x?[0-9a-fA-F]+|\w+);/g, (all, e: string) => {
    if (e.startsWith('#x')) return String.fromCodePoint(parseInt(e.slice(2), 16));
    if (e.startsWith('#')) return String.fromCodePoint(parseInt(e.slice(1), 10));
    return XML_ENTITIES[e] ?? all;
  });
}

/** A Word (.docx) file's paragraphs. */
export function docxLines(file: Buffer): string[] {
  let xml: string;
  try {
    xml = zipEntry(file, 'word/document.xml')?.toString('utf8') ?? '';
  } catch {
    return [];
  }
  const lines: string[] = [];
  for (const para of xml.split(/<\/w:p>/)) {
    const pieces = [...para.matchAll(/<w:t(?:\s[^>]*)?>([^<]*)<\/w:t>|<w:tab\/>|<w:br\/>/g)].map(
      (m) => (m[1] !== undefined ? xmlText(m[1]) : ' '),
    );
    const line = pieces.join('').replace(/\s+/g, ' ').trim();
    if (line) lines.push(line);
  }
  return lines;
}

/** A PDF string literal's text, its escapes undone. */
function pdfString(s: string): string {
  return s.replace(/\\([nrtbf()\\]|[0-7]{1,3})/g, (_all, e: string) => {
    if (/^[0-7]/.test(e)) return String.fromCharCode(parseInt(e, 8));
    return ({ n: '\n', r: '\r', t: '\t', b: '', f: '' } as Record<string, string>)[e] ?? e;
  });
}

/** The text shown by one content stream, a line for each text line it moves to. */
function contentLines(stream: string): string[] {
  const lines: string[] = [];
  let current = '';
  const flush = () => {
    const line = current.replace(/\s+/g, ' ').trim();
    if (line) lines.push(line);
    current = '';
  };
  const ops =
    /\((?:\\.|[^\\)])*\)\s*(?:Tj|'|")|\[(?:\\.|[^\]])*\]\s*TJ|T\*|-?[\d.]+\s+-?[\d.]+\s+T[dD]|ET\b/g;
  for (const m of stream.matchAll(ops)) {
    const op = m[0];
    if (op.endsWith('TJ')) {
      for (const s of op.matchAll(/\((?:\\.|[^\\)])*\)/g)) current += pdfString(s[0].slice(1, -1));
    } else if (op.startsWith('(')) {
      if (op.endsWith("'") || op.endsWith('"')) flush();
      current += pdfString(op.slice(1, op.lastIndexOf(')')));
    } else {
      flush();
    }
  }
  flush();
  return lines;
}

/** The text a PDF draws, from its plain and Flate-compressed content streams. */
export function pdfLines(file: Buffer): string[] {
  const raw = file.toString('latin1');
  const lines: string[] = [];
  for (const m of raw.matchAll(/<<([\s\S]*?)>>\s*stream\r?\n/g)) {
    const start = (m.index ?? 0) + m[0].length;
    const stop = raw.indexOf('endstream', start);
    if (stop < 0) break;
    let body = file.subarray(start, stop);
    if (/\/FlateDecode/.test(m[1])) {
      try {
        body = inflateSync(body);
      } catch {
        continue;
      }
    } else if (/\/Filter/.test(m[1])) continue;
    lines.push(...contentLines(body.toString('latin1')));
  }
  return lines;
}
