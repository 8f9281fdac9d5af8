import { expect, test } from 'vitest';
import { richTextToPdf, type PdfRichPiece } from './richTextToPdf';

const rows = (pieces: PdfRichPiece[] | null) =>
  (pieces ?? []).filter((p) => p.kind === 'listRow').map((p) => [p.indent, p.marker]);

test('two numbered lists one after the other both count from 1 at the first level', () => {
  const pieces = richTextToPdf('<ol><li>a</li><li>b</li></ol><OL><li>c</li></OL>');
  expect(rows(pieces)).toEqual([
    [15, '1.'],
    [15, '2.'],
    [15, '1.'],
  ]);
});

test('a nested item indents one level further and a bulleted list marks with a dot', () => {
  const pieces = richTextToPdf('<ul><li>top<ol><li>inner</li></ol></li></ul>');
  expect(rows(pieces)).toEqual([
    [15, '•'],
    [30, '1.'],
  ]);
});

test('text keeps its flags; superscript and subscript print small at the top and bottom', () => {
  const pieces = richTextToPdf('<b>x</b><sup> 2 </sup> <i><u>y</u></i><sub>n</sub>\n<br>');
  expect(pieces).toEqual([
    {
      kind: 'text',
      text: 'x',
      bold: true,
      italic: false,
      underline: false,
      size: 12,
      align: 'baseline',
    },
    {
      kind: 'text',
      text: '2',
      bold: false,
      italic: false,
      underline: false,
      size: 8,
      align: 'top',
    },
    {
      kind: 'text',
      text: 'y',
      bold: false,
      italic: true,
      underline: true,
      size: 12,
      align: 'baseline',
    },
    {
      kind: 'text',
      text: 'n',
      bold: false,
      italic: false,
      underline: false,
      size: 8,
      align: 'bottom',
    },
    { kind: 'break' },
  ]);
});

test('an image keeps its source and size, 100 by 80 when none is given', () => {
  expect(
    richTextToPdf('<img src="data:image/png;base64,AA" width="40"><img src=\'b.png\'>'),
  ).toEqual([
    { kind: 'image', src: 'data:image/png;base64,AA', width: 40, height: 80, marginVertical: 4 },
    { kind: 'image', src: 'b.png', width: 100, height: 80, marginVertical: 4 },
  ]);
});

test.each([[''], ['   '], [null], [undefined]])('%j gives nothing', (input) => {
  expect(richTextToPdf(input)).toBeNull();
});
