import { describe, expect, it } from 'vitest';
import { readPdfText } from '@test/support/pdfText';
import type { EnqueueRequest } from '../downloads';
import {
  questionSetScoreSheet,
  scoreSheetFileName,
  scoreSheetHtml,
  scoreSheetRows,
} from './questionSetScoreSheet';

const SET = {
  paper: 'paper one',
  subject: 'maths',
  sessionYear: 2025,
  assessmentName: 'First Term Exam',
};
const grades = (n: number) =>
  Array.from({ length: n }, (_v, i) => ({
    studentNumber: `js1/${i + 1}`,
    name: `Student ${i + 1}`,
    attempts: i === 0 ? null : 2,
    percentage: 37,
    totalPoints: 50,
  }));

describe('the question set score sheet', () => {
  it('numbers the rows and works the marks out of the total points', () => {
    expect(scoreSheetRows(grades(2))).toEqual([
      ['1', 'Js1/1', 'Student 1', '1', '19/50', '37'],
      ['2', 'Js1/2', 'Student 2', '2', '19/50', '37'],
    ]);
  });

  it.each([
    [SET, 'JSS 1', 'Scoresheet_MATHS_Paper_One_JSS_1_2025_First_Term_Exam.pdf'],
    [{ subject: 'basic science', paper: 'p2' }, 'JSS 2', 'Scoresheet_Basic_Science_P2_JSS_2.pdf'],
  ])('names the file from %j', (set, className, name) => {
    expect(scoreSheetFileName(set, className)).toBe(name);
  });

  it('downloads a PDF with the heading, the head row on every page and every student', async () => {
    const queued: EnqueueRequest[] = [];
    await questionSetScoreSheet('download', SET, grades(70), 'JSS 1', {
      enqueue: (r) => queued.push(r),
    });
    expect(queued[0].fileName).toBe('Scoresheet_MATHS_Paper_One_JSS_1_2025_First_Term_Exam.pdf');
    const { pages } = await readPdfText(queued[0].blob!);
    expect(pages.length).toBeGreaterThan(1);
    for (const page of pages)
      expect(page.text).toEqual(expect.arrayContaining(['S/N', 'StudentId', 'Percentage']));
    const all = pages.flatMap((p) => p.text);
    expect(all).toEqual(
      expect.arrayContaining([
        '2025 First Term Exam',
        'Subject: maths',
        'Paper: paper one',
        'Class: JSS 1',
        'Student 70',
      ]),
    );
  });

  it('prints the same sheet as an escaped page after 400 ms', async () => {
    const html = scoreSheetHtml(
      SET,
      [{ name: '<i>Ada</i>', percentage: 50, totalPoints: 10 }],
      'JSS 1',
    );
    expect(html).toContain('&lt;i&gt;Ada&lt;/i&gt;');
    expect(html).toContain('<td>5/10</td>');
    const waits: number[] = [];
    const frames: { html: string }[] = [];
    const doc = {
      body: { appendChild: () => undefined },
      createElement: () => {
        const frame = {
          style: {},
          setAttribute: () => undefined,
          remove: () => undefined,
          isConnected: true,
          contentWindow: {},
          contentDocument: {
            images: [],
            open: () => undefined,
            write: (text: string) => frames.push({ html: text }),
            close: () => undefined,
          },
        };
        return frame;
      },
    } as unknown as Document;
    await questionSetScoreSheet('print', SET, grades(1), 'JSS 1', {
      print: {
        document: doc,
        print: () => undefined,
        timers: { setTimeout: (run, ms) => (waits.push(ms), ms === 400 ? run() : undefined) },
      },
    });
    expect(waits[0]).toBe(400);
    expect(frames[0].html).toContain('Student 1');
  });
});
