// The part of the PDF writer this application draws with.
declare module 'pdfkit' {
  interface PageOptions {
    size?: string | [number, number];
    margin?: number;
    margins?: { top: number; bottom: number; left: number; right: number };
  }
  interface TextOptions {
    width?: number;
    height?: number;
    align?: 'left' | 'center' | 'right' | 'justify';
    lineBreak?: boolean;
    ellipsis?: boolean | string;
    characterSpacing?: number;
    lineGap?: number;
  }
  interface ImageOptions {
    width?: number;
    height?: number;
    fit?: [number, number];
    cover?: [number, number];
    align?: 'left' | 'center' | 'right';
    valign?: 'top' | 'center' | 'bottom';
  }
  export default class PDFDocument {
    constructor(
      options?: PageOptions & {
        font?: string | Uint8Array;
        autoFirstPage?: boolean;
        bufferPages?: boolean;
        info?: Record<string, string | Date>;
        compress?: boolean;
      },
    );
    info: Record<string, string | Date>;
    page: {
      width: number;
      height: number;
      margins: { top: number; bottom: number; left: number; right: number };
    };
    y: number;
    x: number;
    addPage(options?: PageOptions): this;
    switchToPage(n: number): this;
    bufferedPageRange(): { start: number; count: number };
    on(event: 'data', listener: (chunk: Uint8Array) => void): this;
    on(event: 'end', listener: () => void): this;
    on(event: 'error', listener: (err: unknown) => void): this;
    end(): void;
    font(name: string): this;
    registerFont(name: string, src: Uint8Array | ArrayBuffer): this;
    fontSize(size: number): this;
    fillColor(colour: string): this;
    strokeColor(colour: string): this;
    lineWidth(width: number): this;
    dash(length: number, options?: { space?: number }): this;
    undash(): this;
    rect(x: number, y: number, w: number, h: number): this;
    roundedRect(x: number, y: number, w: number, h: number, r: number): this;
    moveTo(x: number, y: number): this;
    lineTo(x: number, y: number): this;
    fill(colour?: string): this;
    stroke(colour?: string): this;
    clip(): this;
    opacity(value: number): this;
    save(): this;
    restore(): this;
    text(text: string, x?: number, y?: number, options?: TextOptions): this;
    widthOfString(text: string, options?: TextOptions): number;
    heightOfString(text: string, options?: TextOptions): number;
    currentLineHeight(includeGap?: boolean): number;
    image(
      src: string | Uint8Array | ArrayBuffer,
      x?: number,
      y?: number,
      options?: ImageOptions,
    ): this;
    openImage(src: string | Uint8Array | ArrayBuffer): { width: number; height: number };
  }
}
