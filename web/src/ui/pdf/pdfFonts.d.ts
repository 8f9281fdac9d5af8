// The build's modules of bundled PDF fonts (web/vite.config.ts), each face as base64 text.
declare module 'virtual:pdf-text-faces' {
  export const regular: string;
  export const bold: string;
}
declare module 'virtual:pdf-fonts' {
  export const regular: string;
  export const bold: string;
}
