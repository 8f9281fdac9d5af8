// The page's HTML parser for a test that runs in Node (where the PDF reader works as it does
// in a worker). jsdom ships no type declarations here; only its DOMParser is used.
interface JsdomModule {
  JSDOM: new (html: string) => { window: { DOMParser: typeof DOMParser } };
}

export async function installHtmlParser(): Promise<void> {
  const moduleName = 'jsdom';
  const { JSDOM } = (await import(/* @vite-ignore */ moduleName)) as JsdomModule;
  globalThis.DOMParser ??= new JSDOM('').window.DOMParser;
}
