// The one PDF builder of the application. A4 documents flow from the top margin with rows that
// never break across a page and a footer fixed on every page; card faces and other exact
// drawings are placed in points on pages of any size. Text is set in the text face
// (./textFaces.ts), embedded as a subset, so names draw as they are written: accented and
// dotted letters, combining tone marks (placed on their letters by the face's own positioning)
// and the naira sign. A document that needs another face registers the bundled one it carries.
// The school server draws with it too (the report card's PDF), so nothing here needs a page,
// and it compiles this file without the page's declarations: hence the reference.
// eslint-disable-next-line @typescript-eslint/triple-slash-reference
/// <reference path="./pdfkit.d.ts" />
import PDFDocument from 'pdfkit';
import type { PdfTextFaces } from './textFaces';

// What the Blob constructor takes, in the browser's types and in Node's alike.
type BlobParts = NonNullable<ConstructorParameters<typeof Blob>[0]>;

/** A4 in points. */
export const A4_PT: readonly [number, number] = [595.28, 841.89];

export interface PdfTextStyle {
  /** A family registered with the document; the text face when absent. */
  font?: string;
  size: number;
  colour: string;
  bold?: boolean;
  /** Extra space after every character, in points. */
  letterSpacing?: number;
  align?: 'left' | 'center' | 'right';
  /** The box the text is aligned in; the text is cut with an ellipsis past it. */
  width?: number;
}

export interface PdfBoxStyle {
  fill?: string;
  stroke?: string;
  lineWidth?: number;
  radius?: number;
  /** Dash length and gap, in points. */
  dash?: readonly [number, number];
}

export type ImageFit = 'contain' | 'cover';

export interface PdfFlowOptions {
  /** Margins of flowing A4 pages, in points. */
  margin?: number;
  /** Height kept free at the bottom of every page for the footer. */
  footerHeight?: number;
  footer?: (pdf: PdfBuilder, page: number, pages: number) => void;
  /** Draws what every page after the first starts with (a header, repeated column heads). */
  continuedPage?: (pdf: PdfBuilder) => void;
  /** TrueType faces by name; a family's bold face is named "<family>-Bold". */
  fonts?: Readonly<Record<string, Uint8Array>>;
  /**
   * When the document was made (now when absent). The file's identifier is worked out from it,
   * so the same drawing made with the same date gives the same bytes.
   */
  createdAt?: Date;
}

/** The family the text face is registered under. */
const TEXT_FAMILY = 'Text';

const faceOf = (style: PdfTextStyle) => `${style.font ?? TEXT_FAMILY}${style.bold ? '-Bold' : ''}`;

export class PdfBuilder {
  private readonly doc: PDFDocument;
  private readonly chunks: Uint8Array[] = [];
  private readonly finished: Promise<Blob>;
  private readonly flow: Required<
    Omit<PdfFlowOptions, 'footer' | 'continuedPage' | 'fonts' | 'createdAt'>
  > &
    Pick<PdfFlowOptions, 'footer' | 'continuedPage'>;
  private cursor = 0;
  private pageCount = 0;
  private size: readonly [number, number] = A4_PT;

  constructor(title: string, faces: PdfTextFaces, flow: PdfFlowOptions = {}) {
    this.flow = {
      margin: flow.margin ?? 40,
      footerHeight: flow.footerHeight ?? 0,
      footer: flow.footer,
      continuedPage: flow.continuedPage,
    };
    this.doc = new PDFDocument({
      // The writer starts in a face of its own choosing; the text face leaves it no standard one.
      font: faces.regular,
      autoFirstPage: false,
      bufferPages: true,
      info: {
        Title: title,
        Creator: 'TVH Admin',
        ...(flow.createdAt ? { CreationDate: flow.createdAt } : {}),
      },
    });
    this.doc.registerFont(TEXT_FAMILY, faces.regular);
    this.doc.registerFont(`${TEXT_FAMILY}-Bold`, faces.bold);
    for (const [name, bytes] of Object.entries(flow.fonts ?? {}))
      this.doc.registerFont(name, bytes);
    this.finished = new Promise<Blob>((resolve, reject) => {
      this.doc.on('data', (chunk) => this.chunks.push(chunk));
      this.doc.on('end', () =>
        resolve(new Blob(this.chunks as unknown as BlobParts, { type: 'application/pdf' })),
      );
      this.doc.on('error', reject);
    });
  }

  /** A new page of exactly this size in points (A4 when none is given). */
  page(size: readonly [number, number] = A4_PT): this {
    this.doc.addPage({ size: [size[0], size[1]], margin: 0 });
    this.size = size;
    this.pageCount += 1;
    this.cursor = this.flow.margin;
    return this;
  }

  get pageWidth(): number {
    return this.size[0];
  }

  get pageHeight(): number {
    return this.size[1];
  }

  get pages(): number {
    return this.pageCount;
  }

  /** Where the next flowing row starts. */
  get y(): number {
    return this.cursor;
  }

  /** The width between the side margins of a flowing page. */
  get contentWidth(): number {
    return this.pageWidth - 2 * this.flow.margin;
  }

  get margin(): number {
    return this.flow.margin;
  }

  /**
   * A row of a flowing document: drawn whole on this page, or whole at the top of the next when
   * it would cross the footer. A row taller than a page starts a page of its own.
   */
  row(height: number, draw: (top: number) => void): this {
    this.keep(height);
    draw(this.cursor);
    this.cursor += height;
    return this;
  }

  /**
   * Room for `height` more on this page, else the next page: rows that belong together (a
   * heading, its text and what is signed under it) move over as one. Taller than a page, they
   * start a page of their own and run on.
   */
  keep(height: number): this {
    if (this.pageCount === 0) this.page();
    const bottom = this.pageHeight - this.flow.margin - this.flow.footerHeight;
    if (this.cursor + height > bottom && this.cursor > this.flow.margin) {
      this.page(this.size);
      this.flow.continuedPage?.(this);
    }
    return this;
  }

  /** One line of text whose top edge is at y. */
  text(value: string, x: number, y: number, style: PdfTextStyle): this {
    const doc = this.doc;
    doc.font(faceOf(style)).fontSize(style.size).fillColor(style.colour);
    // The writer would move text that ends in the bottom margin to a new page; these pages
    // have no margins, so it never does.
    doc.text(value, x, y, {
      width: style.width,
      align: style.width !== undefined ? (style.align ?? 'left') : undefined,
      lineBreak: false,
      ellipsis: style.width !== undefined ? '…' : undefined,
      characterSpacing: style.letterSpacing ?? 0,
    });
    return this;
  }

  /** The width a line of text takes in this style. */
  textWidth(value: string, style: PdfTextStyle): number {
    this.doc.font(faceOf(style)).fontSize(style.size);
    return this.doc.widthOfString(value, { characterSpacing: style.letterSpacing ?? 0 });
  }

  /** The text broken at spaces (and at its own line breaks) into lines no wider than `width`. */
  wrapText(value: string, width: number, style: PdfTextStyle): string[] {
    const out: string[] = [];
    for (const paragraph of value.split('\n')) {
      let line = '';
      for (const word of paragraph.split(/[ \t]+/).filter(Boolean)) {
        const next = line ? `${line} ${word}` : word;
        if (line && this.textWidth(next, style) > width) {
          out.push(line);
          line = word;
        } else line = next;
      }
      out.push(line);
    }
    return out;
  }

  box(x: number, y: number, w: number, h: number, style: PdfBoxStyle): this {
    const doc = this.doc;
    const path = () =>
      style.radius ? doc.roundedRect(x, y, w, h, style.radius) : doc.rect(x, y, w, h);
    if (style.fill) {
      path();
      doc.fill(style.fill);
    }
    if (style.stroke) {
      doc.save();
      doc.lineWidth(style.lineWidth ?? 1);
      if (style.dash) doc.dash(style.dash[0], { space: style.dash[1] });
      path();
      doc.stroke(style.stroke);
      doc.undash();
      doc.restore();
    }
    return this;
  }

  line(x1: number, y1: number, x2: number, y2: number, colour: string, width = 1): this {
    this.doc.save().lineWidth(width).moveTo(x1, y1).lineTo(x2, y2).stroke(colour);
    this.doc.restore();
    return this;
  }

  /**
   * A picture (an address the writer can read, or the file's bytes) contained in or covering
   * the box, clipped to it (with rounded corners when a radius is given), faded by `opacity`.
   * A picture the writer cannot read is left out: answers false.
   */
  image(
    src: string | Uint8Array,
    x: number,
    y: number,
    w: number,
    h: number,
    fit: ImageFit,
    radius = 0,
    opacity = 1,
  ): boolean {
    const doc = this.doc;
    // The writer reads an ArrayBuffer the same way in the browser and on the server.
    const picture =
      typeof src === 'string'
        ? src
        : (src.buffer.slice(src.byteOffset, src.byteOffset + src.byteLength) as ArrayBuffer);
    doc.save();
    try {
      if (opacity < 1) doc.opacity(opacity);
      if (radius) doc.roundedRect(x, y, w, h, radius).clip();
      else doc.rect(x, y, w, h).clip();
      if (fit === 'contain')
        doc.image(picture, x, y, { fit: [w, h], align: 'center', valign: 'center' });
      else doc.image(picture, x, y, { cover: [w, h], align: 'center', valign: 'center' });
      return true;
    } catch {
      return false;
    } finally {
      doc.restore();
    }
  }

  /** The finished file; footers are drawn on every page first. */
  toBlob(): Promise<Blob> {
    const footer = this.flow.footer;
    if (footer) {
      const range = this.doc.bufferedPageRange();
      for (let i = 0; i < range.count; i += 1) {
        this.doc.switchToPage(range.start + i);
        footer(this, i + 1, range.count);
      }
    }
    this.doc.end();
    return this.finished;
  }
}

export function createPdf(title: string, faces: PdfTextFaces, flow?: PdfFlowOptions): PdfBuilder {
  return new PdfBuilder(title, faces, flow);
}
