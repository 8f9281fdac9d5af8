// eslint-disable-next-line @typescript-eslint/triple-slash-reference
/// <reference path="../../../common/src/pdf/pdfkit.d.ts" />
import PDFDocument from 'pdfkit';

// PDFs for the upload reading: a note's lines written by a real PDF library, and well-formed
// files around content streams of the test's own making (hostile ones no program would write).

/** A PDF drawing the lines one under another, its content streams compressed when asked. */
export function pdfFile(lines: string[], compress = true): Promise<Buffer> {
  const doc = new PDFDocument({ compress });
  const chunks: Uint8Array[] = [];
  const made = new Promise<Buffer>((resolve, reject) => {
    doc.on('data', (chunk) => chunks.push(chunk));
    doc.on('end', () => resolve(Buffer.concat(chunks)));
    doc.on('error', reject);
  });
  for (const line of lines) doc.text(line);
  doc.end();
  return made;
}

/**
 * A one-page PDF, with a cross-reference table, whose page draws the streams given, each
 * {dictionary entries, data}, with Helvetica as /F1; a stream `drawn: false` (a picture) is an
 * object of the file the page does not draw.
 */
export function pdfOf(streams: { dict: string; data: Buffer; drawn?: false }[]): Buffer {
  const contents = streams
    .map((stream, i) => (stream.drawn === false ? '' : `${i + 5} 0 R`))
    .filter(Boolean)
    .join(' ');
  const objects: Buffer[] = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> /Contents [${contents}] >>`,
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>',
  ].map((o) => Buffer.from(o, 'latin1'));
  for (const { dict, data } of streams)
    objects.push(
      Buffer.concat([
        Buffer.from(`<< /Length ${data.length} ${dict} >>\nstream\n`, 'latin1'),
        data,
        Buffer.from('\nendstream'),
      ]),
    );
  const parts = [Buffer.from('%PDF-1.4\n')];
  const offsets: number[] = [];
  let at = parts[0].length;
  objects.forEach((body, i) => {
    const object = Buffer.concat([
      Buffer.from(`${i + 1} 0 obj\n`),
      body,
      Buffer.from('\nendobj\n'),
    ]);
    offsets.push(at);
    parts.push(object);
    at += object.length;
  });
  const entries = offsets.map((o) => `${String(o).padStart(10, '0')} 00000 n \n`).join('');
  parts.push(
    Buffer.from(
      `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n${entries}` +
        `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${at}\n%%EOF\n`,
    ),
  );
  return Buffer.concat(parts);
}
