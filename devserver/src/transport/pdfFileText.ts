import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import type { TextContent } from 'pdfjs-dist/types/src/display/api.js';
import { InflateBudget } from './inflateBudget.js';
import { checkPdfInflation } from './pdfInflation.js';

// The text lines of an uploaded PDF, as the PDF reader library finds them: text drawn with
// literal or hex strings, glyph codes mapped through the fonts' character maps (how office
// suites and every program that embeds font subsets write), in the order the page draws it.

/** The PDF opens only with a password: its text cannot be read without it. */
export class PdfPasswordError extends Error {
  constructor() {
    super('The PDF is protected by a password.');
  }
}

const PDFJS_DIR = dirname(createRequire(import.meta.url).resolve('pdfjs-dist/package.json'));

/** Where the reader finds the predefined character maps and the standard fonts' data. */
const READER_DATA = {
  cMapUrl: join(PDFJS_DIR, 'cmaps') + '/',
  cMapPacked: true,
  standardFontDataUrl: join(PDFJS_DIR, 'standard_fonts') + '/',
};

const collapse = (s: string) => s.replace(/\s+/g, ' ').trim();

/** A page's text runs made into lines: a run that ends its line closes it, as does the page. */
function pageLines(runs: TextContent['items'], into: string[]): void {
  let line = '';
  const close = () => {
    const text = collapse(line);
    if (text) into.push(text);
    line = '';
  };
  for (const run of runs) {
    // Marked-content runs (tags around text) carry no text of their own.
    if (!('str' in run)) continue;
    line += run.str;
    if (run.hasEOL) close();
  }
  close();
}

/**
 * The text a PDF draws, a line for each line of text. A file the reader cannot open gives no
 * lines; one that asks for a password to open throws PdfPasswordError, and one whose streams
 * inflate past the budget throws InflateCapError before the reader sees it.
 */
export async function pdfLines(file: Buffer, budget = new InflateBudget()): Promise<string[]> {
  checkPdfInflation(file, budget);
  // Loaded with the first PDF: a worker that reads only Word files never holds the reader.
  const { getDocument, VerbosityLevel } = await import('pdfjs-dist/legacy/build/pdf.mjs');
  const task = getDocument({
    // The reader takes the buffer it is given for its own.
    data: new Uint8Array(file),
    isEvalSupported: false,
    useSystemFonts: false,
    disableFontFace: true,
    verbosity: VerbosityLevel.ERRORS,
    ...READER_DATA,
  });
  let doc;
  try {
    doc = await task.promise;
  } catch (err) {
    if ((err as { name?: string }).name === 'PasswordException') throw new PdfPasswordError();
    return [];
  }
  const lines: string[] = [];
  try {
    for (let n = 1; n <= doc.numPages; n++) {
      const page = await doc.getPage(n);
      pageLines((await page.getTextContent()).items, lines);
      page.cleanup();
    }
  } catch {
    // A page the reader cannot take: the text of the pages before it stands.
  } finally {
    await doc.destroy();
  }
  return lines;
}
