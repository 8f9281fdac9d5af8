// The text of a CSV file as a spreadsheet saved it. A spreadsheet on Windows saves "CSV" in
// Windows-1252, and "CSV UTF-8" with a byte-order mark; others save UTF-8 without one. Bytes
// that are UTF-8 are read as UTF-8 (Windows-1252 text with accented letters is, in practice,
// never valid UTF-8), any others as Windows-1252 through the spreadsheet library's code pages:
// the web view's own decoder and Node's disagree on that code page's bytes 0x80 to 0x9F.

const UTF8_BOM = [0xef, 0xbb, 0xbf];
const WINDOWS_1252 = 1252;

const utf8 = new TextDecoder('utf-8', { fatal: true });

/** The code-page module as it is: its declarations put `utils` under `cptable`. */
interface CodePages {
  utils: { decode(codePage: number, data: Uint8Array): string };
}

/** The file's text, without a byte-order mark. */
export async function csvText(bytes: Uint8Array): Promise<string> {
  try {
    return utf8.decode(bytes);
  } catch {
    // Marked as UTF-8 but not UTF-8 throughout: the mark is no text of the first cell.
    const marked = UTF8_BOM.every((b, i) => bytes[i] === b);
    const { utils } = (await import('@e965/xlsx/dist/cpexcel.full.mjs')) as unknown as CodePages;
    return utils.decode(WINDOWS_1252, marked ? bytes.subarray(UTF8_BOM.length) : bytes);
  }
}
