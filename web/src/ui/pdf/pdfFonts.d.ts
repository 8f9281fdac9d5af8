// The build's module of bundled PDF fonts (web/vite.config.ts), each face as base64 text.
declare module 'virtual:pdf-fonts' {
  export const regular: string;
  export const bold: string;
}
