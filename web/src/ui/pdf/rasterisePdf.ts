// Every page of a PDF drawn onto a canvas at a given resolution (previews and PNG exports).
import { loadPdfDocument } from './loadPdfDocument';

export async function rasterisePdf(pdf: Blob, dpi: number): Promise<HTMLCanvasElement[]> {
  const doc = await loadPdfDocument(new Uint8Array(await pdf.arrayBuffer()));
  try {
    const canvases: HTMLCanvasElement[] = [];
    for (let n = 1; n <= doc.numPages; n += 1) {
      const page = await doc.getPage(n);
      const viewport = page.getViewport({ scale: dpi / 72 });
      const canvas = document.createElement('canvas');
      canvas.width = Math.round(viewport.width);
      canvas.height = Math.round(viewport.height);
      const context = canvas.getContext('2d');
      if (!context) throw new Error('This computer cannot draw the page.');
      await page.render({ canvasContext: context, viewport }).promise;
      canvases.push(canvas);
    }
    return canvases;
  } finally {
    await doc.destroy();
  }
}

/** A canvas as PNG bytes. */
export function canvasToPng(canvas: HTMLCanvasElement): Promise<Blob> {
  return new Promise((resolve, reject) => {
    canvas.toBlob(
      (blob) => (blob ? resolve(blob) : reject(new Error('Could not make the image.'))),
      'image/png',
    );
  });
}
