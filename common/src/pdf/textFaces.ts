// The face every PDF the application makes sets its text in: Liberation Sans, from the Debian
// package fonts-liberation2 (scripts/setup installs it; SIL Open Font License 1.1, which lets a
// document embed it). Its widths are Helvetica's, so pages laid out for Helvetica stand as they
// were, and it has what the school's names are written with, which Helvetica's WinAnsi set has
// not: the letters of Latin Extended Additional (ọ, ṣ, ẹ), the combining tone marks and the
// naira sign. Each document embeds only the glyphs it draws.

export const TEXT_FACE_PACKAGE = 'fonts-liberation2';

export const TEXT_FACE_FILES = {
  regular: '/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf',
  bold: '/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf',
} as const;

/** The text face's regular and bold TrueType files. */
export interface PdfTextFaces {
  regular: Uint8Array;
  bold: Uint8Array;
}
