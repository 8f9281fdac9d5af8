// The fonts the application carries for its PDFs, beside the standard Helvetica: loaded once,
// on first use, from the build's own module (never from a network).

/** The family the marked script is set in; its bold face is registered as "<family>-Bold". */
export const SCRIPT_FONT_FAMILY = 'Mvdawlatulislam-Z8dJ';

export type PdfFonts = Readonly<Record<string, Uint8Array>>;

const bytesOf = (base64: string) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));

let loading: Promise<PdfFonts> | null = null;

/** The script font's regular and bold faces, by the names the builder registers them under. */
export function loadScriptFonts(): Promise<PdfFonts> {
  loading ??= import('virtual:pdf-fonts')
    .then(({ regular, bold }) => ({
      [SCRIPT_FONT_FAMILY]: bytesOf(regular),
      [`${SCRIPT_FONT_FAMILY}-Bold`]: bytesOf(bold),
    }))
    .catch((err: unknown) => {
      // A failed load is tried again next time rather than remembered.
      loading = null;
      throw err;
    });
  return loading;
}
