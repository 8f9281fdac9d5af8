// @vitest-environment page
import { describe, expect, it } from 'vitest';
import { cassSheetHtml, printCassSheet } from './cassSheetHtml';
import { sheetFixture as sheet } from './sheetFixture';

describe('the printed score sheet', () => {
  it('escapes every text and centres all but the name, ID and comment columns', () => {
    const html = cassSheetHtml(sheet(1));
    expect(html).toContain('&lt;b&gt;ok&lt;/b&gt;');
    expect(html).not.toContain('<b>ok</b>');
    expect(html).toContain('<title>Scores Civic- Education- SS 2 Second Term 2025-2026</title>');
    expect(html).toContain('size: A4 landscape');
    expect(html).toContain('<td>Student 1</td><td>SS/1</td><td class="c">ABS</td>');
  });

  it('prints after 400 ms', async () => {
    const waits: number[] = [];
    let printed = 0;
    await printCassSheet(sheet(1), {
      timers: {
        setTimeout: (run, ms) => {
          waits.push(ms);
          if (ms !== 1_000) run();
        },
      },
      print: () => {
        printed += 1;
      },
    });
    expect(waits[0]).toBe(400);
    expect(printed).toBe(1);
  });
});
