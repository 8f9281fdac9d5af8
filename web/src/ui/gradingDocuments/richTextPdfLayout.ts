// Draws the pieces of converted rich text (richTextToPdf) as flowing rows: words wrap within
// the width, list rows start a new line at their indent, and pictures take rows of their own.
import type { PdfBuilder, PdfTextStyle } from '@tvh/common/pdf/pdfBuilder';
import type { PdfRichPiece } from './richTextToPdf';

interface Word {
  text: string;
  style: PdfTextStyle;
  /** Superscript stands at the line's top; everything else on its foot. */
  raised?: boolean;
}

type Line =
  | { kind: 'words'; indent: number; words: Word[] }
  | { kind: 'image'; piece: PdfRichPiece & { kind: 'image' } };

export interface RichLayoutOptions {
  font?: string;
  colour: string;
  /** Space between lines, over the tallest word of the line. */
  leading?: number;
}

function linesOf(
  pdf: PdfBuilder,
  pieces: readonly PdfRichPiece[],
  width: number,
  options: RichLayoutOptions,
): Line[] {
  const lines: Line[] = [];
  let line: Line & { kind: 'words' } = { kind: 'words', indent: 0, words: [] };
  let used = 0;
  const space = (style: PdfTextStyle) => pdf.textWidth(' ', style);
  const newLine = (indent = 0) => {
    if (line.words.length) lines.push(line);
    line = { kind: 'words', indent, words: [] };
    used = 0;
  };
  const place = (word: Word) => {
    const w = pdf.textWidth(word.text, word.style);
    const gap = line.words.length ? space(word.style) : 0;
    if (line.words.length && used + gap + w > width - line.indent) newLine(line.indent);
    line.words.push(word);
    used += (line.words.length > 1 ? space(word.style) : 0) + w;
  };
  for (const piece of pieces) {
    if (piece.kind === 'break') newLine();
    else if (piece.kind === 'listRow') {
      newLine(piece.indent);
      place({
        text: piece.marker,
        style: { font: options.font, size: 12, colour: options.colour },
      });
    } else if (piece.kind === 'image') {
      newLine();
      lines.push({ kind: 'image', piece });
    } else {
      const style: PdfTextStyle = {
        font: options.font,
        size: piece.size,
        colour: options.colour,
        bold: piece.bold,
      };
      const raised = piece.align === 'top';
      for (const text of piece.text.split(/\s+/).filter(Boolean)) place({ text, style, raised });
    }
  }
  newLine();
  return lines;
}

export function drawRichText(
  pdf: PdfBuilder,
  pieces: readonly PdfRichPiece[] | null,
  x: number,
  width: number,
  options: RichLayoutOptions,
): void {
  if (!pieces) return;
  const leading = options.leading ?? 4;
  for (const line of linesOf(pdf, pieces, width, options)) {
    if (line.kind === 'image') {
      const { src, width: w, height: h, marginVertical } = line.piece;
      // A picture that cannot be read is left out, not the whole document.
      pdf.row(h + 2 * marginVertical, (top) =>
        pdf.image(src, x, top + marginVertical, Math.min(w, width), h, 'contain'),
      );
      continue;
    }
    const height = Math.max(...line.words.map((w) => w.style.size)) + leading;
    pdf.row(height, (top) => {
      let at = x + line.indent;
      for (const word of line.words) {
        const y = word.raised ? top : top + (height - leading - word.style.size);
        pdf.text(word.text, at, y, word.style);
        at += pdf.textWidth(word.text, word.style) + pdf.textWidth(' ', word.style);
      }
    });
  }
}
