// Reads one scheme of work document off the page's thread and answers once.
import { parseSchemeDocument } from './parseSchemeDocument';
import type { ParseRequest } from './parseInWorker';

self.onmessage = (event: MessageEvent<ParseRequest>) => {
  const { bytes, fileName, columns } = event.data;
  parseSchemeDocument(bytes, fileName, columns).then(
    (value) => self.postMessage({ ok: true, value }),
    (err: unknown) =>
      self.postMessage({ ok: false, message: err instanceof Error ? err.message : '' }),
  );
};
