// CSV files saved by a spreadsheet program (test/fixtures/csv, made by its make-fixtures.sh)
// and bytes written here, read as the text they were saved from.
import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { csvText } from './csvText';

const fixture = (name: string) =>
  new Uint8Array(readFileSync(new URL(`../../../test/fixtures/csv/${name}`, import.meta.url)));

const TONE_MARKED =
  'Week,Topic,Objective\n1,Adéọlá’s café prices — Ọ̀ṣọ́ market,Read prices in naira\n';
const WESTERN =
  'Week,Topic,Objective\n1,Adéolá’s café prices — Ibàdàn market,Read prices in naira\n';

describe('the text of a CSV file', () => {
  test.each([
    ['UTF-8', 'scheme-utf8.csv', TONE_MARKED],
    ['UTF-8 with a byte-order mark', 'scheme-utf8-bom.csv', TONE_MARKED],
    ['Windows-1252', 'scheme-windows-1252.csv', WESTERN],
    ['Windows-1252 typed by hand', 'topics-windows-1252.csv', 'Title,Objective\nAdéolá’s café,'],
  ])('saved by a spreadsheet in %s reads as written', async (_charset, name, starts) => {
    const text = await csvText(fixture(name));
    expect(text.normalize('NFC').startsWith(starts.normalize('NFC'))).toBe(true);
    expect(text).not.toMatch(/[\uFFFD\uFEFF]/);
  });

  test.each([
    ['no bytes', [], ''],
    ['plain ASCII', [0x61, 0x2c, 0x62], 'a,b'],
    // "é" alone is no UTF-8: the whole file is Windows-1252, the mark dropped.
    ['a byte-order mark before Windows-1252 text', [0xef, 0xbb, 0xbf, 0x41, 0xe9], 'Aé'],
    ['a UTF-8 sequence cut short at the end', [0x41, 0xc3], 'AÃ'],
    ['the bytes Windows-1252 gives quotes and dashes', [0x93, 0x41, 0x94, 0x96, 0x97], '“A”–—'],
  ])('%s', async (_what, bytes, text) => {
    expect(await csvText(new Uint8Array(bytes))).toBe(text);
  });
});
