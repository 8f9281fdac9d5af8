import { Blob as NodeBlob, File as NodeFile } from 'node:buffer';

/**
 * jsdom brings its own Blob, File and FormData, which Node's fetch cannot send (a request with
 * a jsdom form never leaves). Component tests that post to the devserver put Node's classes
 * back; call it before anything builds a file or a form.
 */
export async function useNodeFetchGlobals(): Promise<void> {
  const nodeForm = await new Response(new URLSearchParams('a=1')).formData();
  Object.assign(globalThis, {
    Blob: NodeBlob,
    File: NodeFile,
    FormData: nodeForm.constructor,
  });
}

/**
 * Node's fetch refuses jsdom's AbortSignal. This fetch leaves the signal out of the request and
 * rejects as an aborted request would when the signal fires (the request itself stays open).
 */
export const fetchWithJsdomSignal: typeof fetch = (input, init = {}) => {
  const { signal, ...rest } = init;
  return new Promise((resolve, reject) => {
    const abort = () => reject(new DOMException('The operation was aborted.', 'AbortError'));
    if (signal?.aborted) return abort();
    signal?.addEventListener('abort', abort);
    globalThis.fetch(input, rest).then(resolve, reject);
  });
};
