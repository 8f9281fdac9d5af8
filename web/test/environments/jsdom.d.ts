// The part of jsdom's interface the page environment uses (the package brings no types).
declare module 'jsdom' {
  export type DOMWindow = Window & typeof globalThis;
  export class JSDOM {
    constructor(html: string, options?: Record<string, unknown>);
    readonly window: DOMWindow;
  }
}
