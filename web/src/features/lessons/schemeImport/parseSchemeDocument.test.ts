// Scheme of work documents made in the test (workbooks by the spreadsheet library, Word files
// zipped from document XML, PDFs drawn with text at chosen places) read back by the parser.
import { readFileSync } from 'node:fs';
import * as XLSX from '@e965/xlsx';
import { beforeAll, describe, expect, test } from 'vitest';
import { buildDocx, para } from '@test/support/docxFixture';
import { installHtmlParser } from '@test/support/nodeHtmlParser';
import { openPdf } from '@/ui/pdf';
import { type PdfBuilder } from '@tvh/common/pdf/pdfBuilder';
import { cellText } from './htmlTables';
import {
  NO_PDF_TEXT,
  NO_WORD_TABLES,
  OLD_WORD_FILE,
  parseSchemeDocument,
} from './parseSchemeDocument';
import { pdfPages } from './pdfPages';
import type { ParsedWeek } from './tableWeeks';

beforeAll(installHtmlParser);

const WEEK_TABLE = [
  ['Scheme of Work', '', ''],
  ['Wk', 'Topic', 'Objective'],
  ['1', 'Sets', 'List members'],
  ['2 & 3', 'Whole numbers', 'Count to a billion'],
  ['4-6', 'Fractions', 'Add fractions'],
  ['Mid-term break', '', ''],
  ['7–8', 'Angles — acute & obtuse', 'Measure'],
];

const summary = (tables: ParsedWeek[][]) =>
  tables.map((weeks) =>
    weeks.map((w) => `${w.weekNumber}:${w.strands.map(([, t]) => t).join('|')}`),
  );

function workbook(rows: string[][], bookType: 'xlsx' | 'biff8' | 'csv'): Uint8Array {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), 'Term 1');
  if (bookType === 'csv')
    return new TextEncoder().encode(XLSX.write(book, { type: 'string', bookType }) as string);
  return new Uint8Array(XLSX.write(book, { type: 'array', bookType }) as ArrayBuffer);
}

describe('spreadsheets', () => {
  test.each([
    ['scheme.xlsx', 'xlsx'],
    ['scheme.xls', 'biff8'],
    ['scheme.csv', 'csv'],
  ] as const)('%s gives weeks 1 to 8 from the first sheet', async (name, bookType) => {
    const tables = await parseSchemeDocument(workbook(WEEK_TABLE, bookType), name);
    expect(summary(tables)).toEqual([
      [
        '1:Sets|List members',
        '2:Whole numbers|Count to a billion',
        '3:Whole numbers|Count to a billion',
        '4:Fractions|Add fractions',
        '5:Fractions|Add fractions',
        '6:Fractions|Add fractions',
        '7:Angles — acute & obtuse|Measure',
        '8:Angles — acute & obtuse|Measure',
      ],
    ]);
  });

  const csvFixture = (name: string) =>
    new Uint8Array(readFileSync(new URL(`../../../../test/fixtures/csv/${name}`, import.meta.url)));

  test.each([
    ['UTF-8', 'scheme-utf8.csv', 'Adéọlá’s café prices — Ọ̀ṣọ́ market'],
    ['UTF-8 with a byte-order mark', 'scheme-utf8-bom.csv', 'Adéọlá’s café prices — Ọ̀ṣọ́ market'],
    ['Windows-1252', 'scheme-windows-1252.csv', 'Adéolá’s café prices — Ibàdàn market'],
  ])('a CSV file a spreadsheet saved in %s keeps its accents', async (_charset, name, topic) => {
    const tables = await parseSchemeDocument(csvFixture(name), name);
    expect(summary(tables).map((weeks) => weeks.map((w) => w.normalize('NFC')))).toEqual([
      [`1:${topic}|Read prices in naira`.normalize('NFC'), '2:Fractions|Add halves and quarters'],
    ]);
  });

  test('typed columns missing from the sheet refuse the document', async () => {
    await expect(
      parseSchemeDocument(workbook(WEEK_TABLE, 'xlsx'), 'scheme.xlsx', ['Week', 'Focus']),
    ).rejects.toThrow(
      'No table in this document had a header row matching: Week, Focus and numbered weeks.',
    );
    await expect(
      parseSchemeDocument(workbook([['Name', 'Age']], 'csv'), 'people.csv'),
    ).rejects.toThrow(
      'No table in this document had a header row with a "Week" column and numbered weeks.',
    );
  });
});

const tc = (text: string) => `<w:tc>${para(text)}</w:tc>`;
const tr = (cells: string[]) => `<w:tr>${cells.map(tc).join('')}</w:tr>`;
const tbl = (rows: string[][]) => `<w:tbl>${rows.map(tr).join('')}</w:tbl>`;

describe('Word documents and other file types', () => {
  test('every table of a docx is read, and one without weeks is dropped', async () => {
    const bytes = await buildDocx(
      [
        para('Mathematics, JSS 1'),
        tbl([
          ['Name', 'Signature'],
          ['Head', ''],
        ]),
        tbl([
          ['Week', 'Topics/Sub-topics'],
          ['1', 'Sets & numbers'],
          ['2', 'Fractions'],
        ]),
      ].join(''),
    );
    expect(summary(await parseSchemeDocument(bytes, 'Scheme.DOCX'))).toEqual([
      ['1:Sets & numbers', '2:Fractions'],
    ]);
  });

  test('a cell decodes the common entities only, with breaks as spaces', async () => {
    expect(cellText('<p>Fractions &amp; decimals<br/>&copy; 2025</p>')).toBe(
      'Fractions & decimals &copy; 2025',
    );
    expect(cellText('<p>a&nbsp;&lt;b&gt;</p><p>&quot;c&#39;&ndash;&mdash;</p>')).toBe(
      'a <b> "c\'–—',
    );
    const bytes = await buildDocx(
      tbl([
        ['Week', 'Topic'],
        ['1', 'Fractions & decimals'],
      ]).replace(
        'decimals</w:t></w:r>',
        'decimals</w:t></w:r><w:r><w:br/><w:t>&amp;copy; 2025</w:t></w:r>',
      ),
    );
    expect(summary(await parseSchemeDocument(bytes, 'a.docx'))).toEqual([
      ['1:Fractions & decimals &copy; 2025'],
    ]);
  });

  test.each([
    ['scheme.DOC', OLD_WORD_FILE],
    ['scheme.odt', 'Unsupported file type: .odt'],
    ['syllabus', 'Unsupported file type: .unknown'],
  ])('%s is refused: %s', async (name, message) => {
    await expect(parseSchemeDocument(new Uint8Array([1, 2, 3]), name)).rejects.toThrow(message);
  });

  test('a docx without tables, and one that is no Word file, are refused', async () => {
    await expect(
      parseSchemeDocument(await buildDocx(para('Just words')), 'notes.docx'),
    ).rejects.toThrow(NO_WORD_TABLES);
    await expect(parseSchemeDocument(new Uint8Array(64).fill(7), 'broken.docx')).rejects.toThrow(
      /\S/,
    );
  });
});

// PDF pages drawn in points from the top; size 10 text is one item 10 high per call.
const SIZE = 10;
const style = { size: SIZE, colour: '#000000' };
const COLUMNS = { week: 50, topic: 120, content: 330 };

function header(pdf: PdfBuilder, top: number) {
  pdf.text('Week', COLUMNS.week, top, style);
  pdf.text('Topic', COLUMNS.topic, top, style);
  pdf.text('Content', COLUMNS.content, top, style);
}

function weekRows(pdf: PdfBuilder, first: number, last: number, top: number) {
  for (let n = first; n <= last; n++) {
    const y = top + (n - first) * 20;
    pdf.text(String(n), COLUMNS.week, y, style);
    pdf.text(`Topic ${n}`, COLUMNS.topic, y, style);
    pdf.text(`Content ${n}`, COLUMNS.content, y, style);
  }
}

const pdfBytes = async (pdf: PdfBuilder) =>
  new Uint8Array(await (await pdf.toBlob()).arrayBuffer());
const weekNumbers = (tables: ParsedWeek[][]) => tables.map((t) => t.map((w) => w.weekNumber));

describe('PDF tables rebuilt from where the text sits', () => {
  test('a table over two pages with its header repeated is one table when the weeks go on', async () => {
    const pdf = (await openPdf('Scheme')).page();
    header(pdf, 80);
    weekRows(pdf, 1, 6, 100);
    pdf.page();
    header(pdf, 80);
    weekRows(pdf, 7, 12, 100);
    const tables = await parseSchemeDocument(await pdfBytes(pdf), 'scheme.pdf');
    expect(weekNumbers(tables)).toEqual([[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]]);
    expect(tables[0][11].strands).toEqual([
      ['Topic', 'Topic 12'],
      ['Content', 'Content 12'],
    ]);
  });

  test('a second page starting again at week 1 is a second table', async () => {
    const pdf = (await openPdf('Scheme')).page();
    header(pdf, 80);
    weekRows(pdf, 1, 6, 100);
    pdf.page();
    header(pdf, 80);
    weekRows(pdf, 1, 6, 100);
    const tables = await parseSchemeDocument(await pdfBytes(pdf), 'scheme.pdf');
    expect(weekNumbers(tables)).toEqual([
      [1, 2, 3, 4, 5, 6],
      [1, 2, 3, 4, 5, 6],
    ]);
  });

  test('a wrapped line joins its week and a footer far below is not read', async () => {
    const pdf = (await openPdf('Scheme')).page();
    header(pdf, 80);
    weekRows(pdf, 1, 2, 100);
    pdf.text('and more', COLUMNS.topic, 130, style);
    pdf.text('Printed by the school office', COLUMNS.topic, 170, style);
    const [weeks] = await parseSchemeDocument(await pdfBytes(pdf), 'scheme.pdf');
    expect(weeks[1].strands).toEqual([
      ['Topic', 'Topic 2 and more'],
      ['Content', 'Content 2'],
    ]);
  });

  test('cells centred on two lines around their week go to the nearest week', async () => {
    const pdf = (await openPdf('Scheme')).page();
    header(pdf, 60);
    for (const [n, top] of [
      [1, 100],
      [2, 140],
      [3, 180],
    ]) {
      pdf.text(String(n), COLUMNS.week, top, style);
      pdf.text(`First half ${n}`, COLUMNS.topic, top - 12, style);
      pdf.text(`second half ${n}`, COLUMNS.topic, top + 12, style);
    }
    const [weeks] = await parseSchemeDocument(await pdfBytes(pdf), 'scheme.pdf');
    expect(weeks.map((w) => w.strands[0][1])).toEqual([
      'First half 1 second half 1',
      'First half 2 second half 2',
      'First half 3 second half 3',
    ]);
  });

  test('week cells written as words and ranges', async () => {
    const pdf = (await openPdf('Scheme')).page();
    header(pdf, 80);
    ['Week 3.', '4 – 6', '7 to 8'].forEach((label, i) => {
      pdf.text(label, COLUMNS.week, 100 + i * 20, style);
      pdf.text(`Unit ${i}`, COLUMNS.topic, 100 + i * 20, style);
    });
    const [weeks] = await parseSchemeDocument(await pdfBytes(pdf), 'scheme.pdf');
    expect(weeks.map((w) => `${w.weekNumber}:${w.strands[0][1]}`)).toEqual([
      '3:Unit 0',
      '4:Unit 1',
      '5:Unit 1',
      '6:Unit 1',
      '7:Unit 2',
      '8:Unit 2',
    ]);
  });

  test('a topic drawn a little left of its header still lands in the topic column', async () => {
    const pdf = (await openPdf('Scheme')).page();
    header(pdf, 80);
    pdf.text('1', COLUMNS.week, 100, style);
    pdf.text('Sets and subsets', COLUMNS.topic - 6, 100, style);
    pdf.text('2', COLUMNS.week, 120, style);
    pdf.text('Numbers', COLUMNS.topic - 6, 120, style);
    const [weeks] = await parseSchemeDocument(await pdfBytes(pdf), 'scheme.pdf');
    expect(weeks.map((w) => w.strands[0])).toEqual([
      ['Topic', 'Sets and subsets'],
      ['Topic', 'Numbers'],
    ]);
  });

  test('typed columns pick the header cells they name, and the text right of them is theirs', async () => {
    const pdf = (await openPdf('Scheme')).page();
    header(pdf, 80);
    weekRows(pdf, 1, 2, 100);
    const [weeks] = await parseSchemeDocument(await pdfBytes(pdf), 'scheme.pdf', ['week', 'TOPIC']);
    expect(weeks.map((w) => w.strands)).toEqual([
      [['TOPIC', 'Topic 1 Content 1']],
      [['TOPIC', 'Topic 2 Content 2']],
    ]);
    await expect(
      parseSchemeDocument(await pdfBytes(pdf), 'scheme.pdf', ['Week', 'Focus']),
    ).rejects.toThrow(
      'No table with a header row matching: Week, Focus and numbered weeks was found in this PDF.',
    );
  });

  test('text read from the PDF beforehand is rebuilt the same way', async () => {
    const pdf = (await openPdf('Scheme')).page();
    header(pdf, 80);
    weekRows(pdf, 1, 3, 100);
    const bytes = await pdfBytes(pdf);
    const items = await pdfPages(bytes);
    expect(await parseSchemeDocument(new Uint8Array(), 'scheme.pdf', [], items)).toEqual(
      await parseSchemeDocument(bytes, 'scheme.pdf'),
    );
    await expect(parseSchemeDocument(new Uint8Array(), 'scan.pdf', [], [[], []])).rejects.toThrow(
      NO_PDF_TEXT,
    );
  });

  test('a PDF without text is refused as a scan', async () => {
    const pdf = (await openPdf('Scan')).page();
    pdf.box(10, 10, 100, 100, { fill: '#888888' });
    await expect(parseSchemeDocument(await pdfBytes(pdf), 'scan.pdf')).rejects.toThrow(NO_PDF_TEXT);
  });
});
