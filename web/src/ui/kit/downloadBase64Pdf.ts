import { enqueueDownload, whenDownloadSettles } from '../downloads';

/** A server-made PDF sent as base64, saved through the downloads tray under the given name. */
export function pdfBlobFromBase64(base64: string): Blob {
  const clean = base64.replace(/^data:application\/pdf;base64,/, '').replace(/\s+/g, '');
  const binary = atob(clean);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return new Blob([bytes], { type: 'application/pdf' });
}

export function downloadBase64Pdf(base64: string, fileName: string, enqueue = enqueueDownload) {
  return enqueue({ kind: 'blob', blob: pdfBlobFromBase64(base64), fileName });
}

/**
 * The same, answering once the file is written (true) or not: the save dialog closed without a
 * name, or the write failed (the tray says why). A page says "downloaded" only on true.
 */
export async function saveBase64Pdf(base64: string, fileName: string): Promise<boolean> {
  return (await whenDownloadSettles(downloadBase64Pdf(base64, fileName))) === 'completed';
}
