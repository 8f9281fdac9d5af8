import { Blob as NodeBlob, File as NodeFile } from 'node:buffer';

/** A form as the page builds it; written out below as the multipart body a browser sends. */
class PlainFormData {
  readonly parts: [string, string | Blob, string | undefined][] = [];
  append(name: string, value: string | Blob, fileName?: string): void {
    this.parts.push([name, value, fileName]);
  }
}

async function multipart(form: PlainFormData): Promise<{ body: Buffer; type: string }> {
  const boundary = `----tvhtest${Math.random().toString(16).slice(2)}`;
  const chunks: Buffer[] = [];
  for (const [name, value, fileName] of form.parts) {
    if (typeof value === 'string') {
      chunks.push(
        Buffer.from(
          `--${boundary}\r\nContent-Disposition: form-data; name="${name}"\r\n\r\n${value}\r\n`,
        ),
      );
    } else {
      chunks.push(
        Buffer.from(
          `--${boundary}\r\nContent-Disposition: form-data; name="${name}"; filename="${fileName ?? 'blob'}"\r\n` +
            `Content-Type: ${value.type || 'application/octet-stream'}\r\n\r\n`,
        ),
        Buffer.from(await value.arrayBuffer()),
        Buffer.from('\r\n'),
      );
    }
  }
  chunks.push(Buffer.from(`--${boundary}--\r\n`));
  return { body: Buffer.concat(chunks), type: `multipart/form-data; boundary=${boundary}` };
}

const NODE_FETCH = Symbol.for('tvh.test.nodeFetch');

/**
 * jsdom brings its own Blob, File and FormData (and typed arrays of its own realm), which
 * Node's fetch cannot send: a request with a form never leaves. Component tests that post to
 * the devserver put Node's Blob and File back, and forms go out as the multipart body a
 * browser writes. Call it before anything builds a file or a form.
 */
export function useNodeFetchGlobals(): void {
  // Test files that share a worker keep its globals: wrap Node's own fetch, never the one an
  // earlier file put here, so the wrappers do not pile up (each retrying on its own).
  const current = globalThis.fetch as typeof fetch & { [NODE_FETCH]?: typeof fetch };
  const nodeFetch = current[NODE_FETCH] ?? current;
  const formFetch = async (input: RequestInfo | URL, init: RequestInit = {}) => {
    if (!(init.body instanceof PlainFormData))
      return withStaleSocketRetry(() => nodeFetch(input, init));
    const { body, type } = await multipart(init.body);
    const headers = new Headers(init.headers);
    headers.set('content-type', type);
    return withStaleSocketRetry(() => nodeFetch(input, { ...init, body, headers }));
  };
  Object.assign(globalThis, {
    Blob: NodeBlob,
    File: NodeFile,
    FormData: PlainFormData,
    fetch: Object.assign(formFetch, { [NODE_FETCH]: nodeFetch }),
  });
}

const STALE_SOCKET = new Set(['ECONNRESET', 'UND_ERR_SOCKET']);

/**
 * A kept-alive connection that the server closed just as a request went out fails with a reset.
 * Browsers send such a request again on a new connection; so does this, once.
 */
export async function withStaleSocketRetry(send: () => Promise<Response>): Promise<Response> {
  try {
    return await send();
  } catch (err) {
    const code = (err as { cause?: { code?: string } }).cause?.code;
    if (!code || !STALE_SOCKET.has(code)) throw err;
    return send();
  }
}

/**
 * Node's fetch refuses jsdom's AbortSignal. This fetch leaves the signal out of the request and
 * rejects as an aborted request would when the signal fires (the request itself stays open).
 * An aborted request is never sent again: the server may still hold it (a test's hanging
 * fault), and when the next test's reset lets it go with a closed connection, a second sending
 * would reach that test's server and take a fault meant for its own request.
 */
export const fetchWithJsdomSignal: typeof fetch = (input, init = {}) => {
  const { signal, ...rest } = init;
  return new Promise((resolve, reject) => {
    const aborted = () => new DOMException('The operation was aborted.', 'AbortError');
    const abort = () => reject(aborted());
    if (signal?.aborted) return abort();
    signal?.addEventListener('abort', abort);
    withStaleSocketRetry(() =>
      signal?.aborted ? Promise.reject(aborted()) : globalThis.fetch(input, rest),
    ).then(resolve, reject);
  });
};
