import { describe, expect, test } from 'vitest';
import { csvCell, csvRow } from './csvCell';
import { toCsv } from './toCsv';

describe('CSV cells', () => {
  test.each([
    ['=SUM(A1:A3)', "'=SUM(A1:A3)"],
    ['-5', '-5'],
    [-5, '-5'],
    [12.5, '12.5'],
    ['-x', "'-x"],
    ['+1 2', "'+1 2"],
    ['@cmd', "'@cmd"],
    ['1,2', '"1,2"'],
    ['a"b', '"a""b"'],
    ['line one\nline two', '"line one\nline two"'],
    ['cr\r\nlf', '"cr\r\nlf"'],
    ['₦1,250.50', '1250.50'],
    ['-₦ 3,000', '-3000'],
    ['₦12,500', '12500'],
    ['12,345', '12345'],
    ['-1,234,567.5', '-1234567.5'],
    ['—', ''],
    [null, ''],
    [undefined, ''],
    ['plain text', 'plain text'],
    ['=a,"b"', '"\'=a,""b"""'],
  ])('%j → %j', (value, expected) => {
    expect(csvCell(value)).toBe(expected);
  });

  test('a record joins its cells with commas', () => {
    expect(csvRow(['Okafor, Ada', '₦12,500', '—'])).toBe('"Okafor, Ada",12500,');
  });
});

describe('toCsv', () => {
  const columns = [
    { key: 'name', label: 'Name' },
    { key: 'fee', label: 'Fee' },
    { key: 'note', label: 'Note' },
  ];

  test('header then rows, CR LF between records and none after the last', () => {
    const text = toCsv(columns, [
      { name: 'Okafor, Ada', fee: '₦12,500', note: '—' },
      { name: 'Bello Tunde', fee: 300, note: 'paid\nlate' },
    ]);
    expect(text).toBe('Name,Fee,Note\r\n"Okafor, Ada",12500,\r\nBello Tunde,300,"paid\nlate"');
    expect(text.endsWith('\r\n')).toBe(false);
    expect(text.startsWith('\uFEFF')).toBe(false);
  });

  test('no rows gives the header record alone', () => {
    expect(toCsv(columns, [])).toBe('Name,Fee,Note');
  });
});
