import { describe, expect, it } from 'vitest';
import type { EnqueueRequest } from '../downloads';
import { readPdfText } from '@test/support/pdfText';
import { cassSheetBaseName } from './cassSheet';
import { INFO, sheetFixture as sheet } from './sheetFixture';
import { cassScoreSheetPdf } from './cassScoreSheetPdf';
import { cassSheetCsv, downloadCassSheetCsv } from './cassSheetCsv';

describe('the score sheet file name', () => {
  it.each([
    [INFO, 'Scores Civic- Education- SS 2 Second Term 2025-2026'],
    [
      { subject: 'Basic Science', className: 'JSS 1', term: 'First Term', session: '2024/2025' },
      'Scores Basic Science JSS 1 First Term 2024-2025',
    ],
    [{ subject: '  Maths  ', className: '', term: 'a\\/b', session: '' }, 'Scores Maths a-b'],
  ])('%j → %j', (info, name) => {
    expect(cassSheetBaseName(info)).toBe(name);
  });
});

describe('the score sheet PDF', () => {
  it('repeats the column heads on every landscape page and foots each page', async () => {
    const madeAt = new Date(2026, 1, 3, 14, 5);
    const { pages, title } = await readPdfText(await cassScoreSheetPdf(sheet(60), madeAt));
    expect(title).toBe('Scores Civic- Education- SS 2 Second Term 2025-2026');
    expect(pages.length).toBeGreaterThan(1);
    // Day first whatever the computer's locale.
    const stamp = '3 Feb 2026, 14:05';
    pages.forEach((page, i) => {
      expect(page.width).toBeGreaterThan(page.height);
      expect(page.text).toEqual(expect.arrayContaining(['SN', 'Student', 'Total', '(/100)']));
      // The reader gives runs of spaces back as one.
      expect(page.text).toContain(`Made on ${stamp} | Page ${i + 1} of ${pages.length}`);
    });
    const all = pages.flatMap((p) => p.text);
    expect(all).toContain('Hill Top School');
    expect(all).toContain('Civic: Education? - SS 2');
    expect(all).toContain('Second Term | 2025/2026 session | Teacher: Mrs Ada Obi');
    expect(all.filter((t) => /^Student \d+$/.test(t))).toHaveLength(60);
    expect(all).toContain('Student 60');
  });

  it('prints "No students." under its heading for an empty class', async () => {
    const { pages } = await readPdfText(await cassScoreSheetPdf(sheet(0), new Date()));
    expect(pages).toHaveLength(1);
    expect(pages[0].text).toContain('No students.');
    expect(pages[0].text).toContain('Hill Top School');
    expect(pages[0].text.some((t) => t.startsWith('Made on '))).toBe(true);
  });
});

describe('the score sheet spreadsheet', () => {
  it('starts with the headings, disarmed and quoted, then the table, CR LF between lines', async () => {
    const text = cassSheetCsv(sheet(1, { school: '=Hill Top' }));
    const lines = text.split('\r\n');
    expect(lines.slice(0, 4)).toEqual([
      `"'=Hill Top"`,
      '"Civic: Education? - SS 2"',
      '"Second Term  |  2025/2026 session  |  Teacher: Mrs Ada Obi"',
      '""',
    ]);
    expect(lines[4]).toBe('SN,Student,Student ID,Test 1 (/30),Exam (/70),Total (/100),Comment');
    expect(lines[5]).toBe('1,Student 1,SS/1,ABS,EX,67,<b>ok</b>');
    expect(text.replace(/\r\n/g, '')).not.toMatch(/[\r\n]/);

    const queued: EnqueueRequest[] = [];
    await downloadCassSheetCsv(sheet(1), (request) => {
      queued.push(request);
      return Promise.resolve('id') as never;
    });
    expect(queued[0].fileName).toBe('Scores Civic- Education- SS 2 Second Term 2025-2026.csv');
    const bytes = new Uint8Array(await queued[0].blob!.arrayBuffer());
    expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
  });
});
