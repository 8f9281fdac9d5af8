// A terminal report as a small one-page PDF: the school's, student's and term's names, the
// overall figures and one line per subject. Built by hand (Helvetica, WinAnsi text) so the
// server needs no PDF library; the cross-reference table is worked out from the bytes written.

export interface PdfLine {
  text: string;
  size?: number;
}

const PAGE_WIDTH = 595;
const PAGE_HEIGHT = 842;
const MARGIN = 56;
const MAX_LINES = 48;

/** Text as a PDF string literal: Latin-1 only, the three special characters escaped. */
function literal(text: string): string {
  const latin = text
    .replace(/[—–]/g, '-')
    .replace(/[^\x20-\x7e\xa0-\xff]/g, '?')
    .slice(0, 120);
  return `(${latin.replace(/[\\()]/g, (c) => `\\${c}`)})`;
}

function contentOf(lines: PdfLine[]): string {
  const out: string[] = ['BT', '/F1 11 Tf', `${MARGIN} ${PAGE_HEIGHT - MARGIN} Td`];
  let first = true;
  for (const line of lines.slice(0, MAX_LINES)) {
    const size = line.size ?? 11;
    if (!first) out.push(`0 -${Math.round(size * 1.5)} Td`);
    first = false;
    out.push(`/F1 ${size} Tf`, `${literal(line.text)} Tj`);
  }
  out.push('ET');
  return out.join('\n');
}

/** The PDF file's bytes. */
export function pdfOf(lines: PdfLine[]): Buffer {
  const content = contentOf(lines);
  const objects = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${PAGE_WIDTH} ${PAGE_HEIGHT}] ` +
      '/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>',
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>',
    `<< /Length ${Buffer.byteLength(content, 'latin1')} >>\nstream\n${content}\nendstream`,
  ];
  let body = '%PDF-1.4\n';
  const offsets: number[] = [];
  objects.forEach((obj, i) => {
    offsets.push(Buffer.byteLength(body, 'latin1'));
    body += `${i + 1} 0 obj\n${obj}\nendobj\n`;
  });
  const xref = Buffer.byteLength(body, 'latin1');
  body += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const at of offsets) body += `${String(at).padStart(10, '0')} 00000 n \n`;
  body += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(body, 'latin1');
}

/** A file name with no folder part and nothing a file system could stumble on. */
export function safeFileName(...parts: string[]): string {
  const stem = parts
    .map((p) => p.replace(/[^A-Za-z0-9]+/g, '-').replace(/^-+|-+$/g, ''))
    .filter(Boolean)
    .join('-')
    .slice(0, 100);
  return `${stem || 'terminal-report'}.pdf`;
}
