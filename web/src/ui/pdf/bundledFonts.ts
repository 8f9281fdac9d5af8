// The fonts the application carries for its PDFs: loaded once, on first use, from the build's
// own modules (never from a network).
import type { PdfTextFaces } from '@tvh/common/pdf/textFaces';

/** The family the marked script is set in; its bold face is registered as "<family>-Bold". */
export const SCRIPT_FONT_FAMILY = 'Mvdawlatulislam-Z8dJ';

export type PdfFonts = Readonly<Record<string, Uint8Array>>;

const bytesOf = (base64: string) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));

/** A load kept once it has succeeded; a failed one is tried again next time. */
function once<T>(load: () => Promise<T>): () => Promise<T> {
  let loading: Promise<T> | null = null;
  return () => {
    loading ??= load().catch((err: unknown) => {
      loading = null;
      throw err;
    });
    return loading;
  };
}

/** The text face every PDF sets its text in. */
export const loadTextFaces: () => Promise<PdfTextFaces> = once(() =>
  import('virtual:pdf-text-faces').then(({ regular, bold }) => ({
    regular: bytesOf(regular),
    bold: bytesOf(bold),
  })),
);

/** The script font's regular and bold faces, by the names the builder registers them under. */
export const loadScriptFonts: () => Promise<PdfFonts> = once(() =>
  import('virtual:pdf-fonts').then(({ regular, bold }) => ({
    [SCRIPT_FONT_FAMILY]: bytesOf(regular),
    [`${SCRIPT_FONT_FAMILY}-Bold`]: bytesOf(bold),
  })),
);
