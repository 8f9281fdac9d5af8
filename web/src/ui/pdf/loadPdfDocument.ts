// Opens a PDF for reading: its pages' text items, viewports and drawing. The standard build of
// the PDF reader comes first; a file (or a web view) it cannot handle gets the legacy build,
// loaded once with its own worker.
import type { PDFDocumentProxy } from 'pdfjs-dist';

export const UNREADABLE_PDF =
  'Could not open this PDF for reading. Try re-saving it from your PDF editor, or use a .docx file instead.';

type PdfLib = typeof import('pdfjs-dist');

const inBrowser =
  typeof window !== 'undefined' &&
  typeof document !== 'undefined' &&
  !(
    'process' in globalThis &&
    (globalThis as { process?: { versions?: { node?: string } } }).process?.versions?.node
  );

async function standardBuild(): Promise<PdfLib> {
  const lib = await import('pdfjs-dist');
  if (inBrowser && !lib.GlobalWorkerOptions.workerSrc) {
    const worker = await import('pdfjs-dist/build/pdf.worker.min.mjs?url');
    lib.GlobalWorkerOptions.workerSrc = worker.default;
  }
  return lib;
}

let legacy: Promise<PdfLib> | null = null;

function legacyBuild(): Promise<PdfLib> {
  legacy ??= (async () => {
    const lib = (await import('pdfjs-dist/legacy/build/pdf.mjs')) as unknown as PdfLib;
    if (inBrowser && !lib.GlobalWorkerOptions.workerSrc) {
      const worker = await import('pdfjs-dist/legacy/build/pdf.worker.min.mjs?url');
      lib.GlobalWorkerOptions.workerSrc = worker.default;
    }
    return lib;
  })();
  return legacy;
}

async function open(lib: PdfLib, bytes: Uint8Array): Promise<PDFDocumentProxy> {
  // The reader takes ownership of the buffer it is given: hand it a copy.
  const task = lib.getDocument({ data: bytes.slice(), isEvalSupported: false });
  return task.promise;
}

export async function loadPdfDocument(bytes: Uint8Array | ArrayBuffer): Promise<PDFDocumentProxy> {
  const data = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  try {
    return await open(await standardBuild(), data);
  } catch (err) {
    console.warn('[parsePdf] the standard reader failed, trying the legacy one:', err);
  }
  try {
    return await open(await legacyBuild(), data);
  } catch (err) {
    console.error('[parsePdf] the legacy reader failed too:', err);
    throw new Error(UNREADABLE_PDF);
  }
}
