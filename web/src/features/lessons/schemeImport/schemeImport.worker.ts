// Reads one scheme of work document off the page's thread and answers once.
import { parseSchemeDocument } from './parseSchemeDocument';
import type { ParseRequest } from './parseInWorker';
import type { PdfItem } from './pdfTable';

self.onmessage = (event: MessageEvent<ParseRequest & { pdfItems?: PdfItem[][] }>) => {
  const { bytes, fileName, columns, pdfItems } = event.data;
  parseSchemeDocument(bytes, fileName, columns, pdfItems).then(
    (value) => self.postMessage({ ok: true, value }),
    (err: unknown) =>
      self.postMessage({ ok: false, message: err instanceof Error ? err.message : '' }),
  );
};
