// A scheme of work document read into week tables on this computer: spreadsheets, Word tables
// and PDFs with a text layer. Each reader is loaded the first time a file of its kind is read.
import { csvText } from '@/ui/csv/csvText';
import { wordToHtml } from '@/ui/documents/wordHtml';
import { extensionOf } from './fileTypes';
import { tablesOfHtml } from './htmlTables';
import { pdfPages } from './pdfPages';
import { pdfTables, type PdfItem } from './pdfTable';
import { headerDescription, tableToWeeks, type ParsedWeek, type Table } from './tableWeeks';

export const OLD_WORD_FILE =
  "Old .doc files can't be read. Open it in Word, choose Save As and pick .docx.";
export const NO_WORD_TABLES = 'No tables were found in this document.';
export const NO_PDF_TEXT =
  'This PDF has no text that can be read. It looks like a scan or a photo: use the original Word or Excel file, or a PDF saved from it.';

const SPREADSHEET_UTF8 = 65001;

/** The reader with its code pages, which older .xls files are decoded by. */
async function spreadsheetReader() {
  const [XLSX, codePages] = await Promise.all([
    import('@e965/xlsx'),
    import('@e965/xlsx/dist/cpexcel.full.mjs'),
  ]);
  XLSX.set_cptable(codePages);
  return XLSX;
}

async function spreadsheetTables(bytes: Uint8Array, extension: string): Promise<Table[]> {
  const XLSX = await spreadsheetReader();
  // A CSV file is text in whichever character set the spreadsheet saved it.
  const book =
    extension === 'csv'
      ? XLSX.read(await csvText(bytes), { type: 'string' })
      : XLSX.read(bytes, { type: 'array', codepage: SPREADSHEET_UTF8 });
  const name = book.SheetNames[0] ?? '';
  const sheet = book.Sheets[name];
  if (!sheet)
    throw new Error(`Sheet "${name}" not found — available sheets: ${book.SheetNames.join(', ')}`);
  const rows = XLSX.utils.sheet_to_json<unknown[]>(sheet, {
    header: 1,
    raw: false,
    defval: '',
    blankrows: true,
  });
  return [
    rows.map((row) => row.map((cell) => (cell === null || cell === undefined ? '' : String(cell)))),
  ];
}

async function wordTables(bytes: Uint8Array): Promise<Table[]> {
  const tables = tablesOfHtml(await wordToHtml(bytes));
  if (!tables.length) throw new Error(NO_WORD_TABLES);
  return tables;
}

async function pdfDocumentTables(
  bytes: Uint8Array,
  columns: string[],
  read?: PdfItem[][],
): Promise<Table[]> {
  const pages = read ?? (await pdfPages(bytes));
  if (pages.every((items) => items.length === 0)) throw new Error(NO_PDF_TEXT);
  const tables = pdfTables(pages, columns);
  if (!tables.length)
    throw new Error(
      `No table with ${headerDescription(columns)} and numbered weeks was found in this PDF.`,
    );
  return tables;
}

function documentTables(
  bytes: Uint8Array,
  fileName: string,
  columns: string[],
  pdfItems?: PdfItem[][],
) {
  const extension = extensionOf(fileName);
  switch (extension) {
    case 'xlsx':
    case 'xls':
    case 'csv':
      return spreadsheetTables(bytes, extension);
    case 'docx':
      return wordTables(bytes);
    case 'doc':
      throw new Error(OLD_WORD_FILE);
    case 'pdf':
      return pdfDocumentTables(bytes, columns, pdfItems);
    default:
      throw new Error(`Unsupported file type: .${extension}`);
  }
}

/**
 * The document's week tables; throws with the message the page shows. A PDF's text may come
 * already read (`pdfItems`), where its reader cannot run.
 */
export async function parseSchemeDocument(
  bytes: Uint8Array,
  fileName: string,
  columns: string[] = [],
  pdfItems?: PdfItem[][],
): Promise<ParsedWeek[][]> {
  const tables = await documentTables(bytes, fileName, columns, pdfItems);
  const parsed = tables.flatMap((table) => {
    try {
      const weeks = tableToWeeks(table, columns);
      return weeks.length ? [weeks] : [];
    } catch {
      return [];
    }
  });
  if (!parsed.length)
    throw new Error(
      `No table in this document had ${headerDescription(columns)} and numbered weeks.`,
    );
  return parsed;
}
