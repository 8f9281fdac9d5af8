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
