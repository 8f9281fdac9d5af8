import { describe, expect, it } from 'vitest';
import { readPdfText } from '@test/support/pdfText';
import { ledgerCsv } from './ledgerCsv';
import { ledgerPdf, ledgerPdfEntryLines } from './ledgerPdf';
import {
  describeLedgerActor,
  describeLedgerValue,
  historyFileName,
  ledgerDateTime,
  recordLine,
} from '@tvh/common/ledger/ledgerTexts';
import type { LedgerEvent } from '@tvh/common/ledger/ledgerTypes';

const entry = (over: Partial<LedgerEvent> = {}): LedgerEvent => ({
  id: 'e1',
  seq: 4,
  at: '2025-03-04T09:15:00.000Z',
  action: 'SCORE_ENTERED',
  actionLabel: 'Score entered',
  recordLabel: 'Maths score',
  studentName: 'Bola Ade',
  actor: { model: 'Staff', name: 'Ada Obi' },
  changes: [],
  ...over,
});

describe('describeLedgerValue', () => {
  it.each<[string, unknown, string]>([
    ['null', null, 'nothing'],
    ['empty text', '', 'nothing'],
    ['rich text with only a space', '<p> </p>', 'nothing'],
    ['false', false, 'no'],
    ['true', true, 'yes'],
    ['a number', 1250000, '1,250,000'],
    ['an ISO time', '2025-03-04T09:15:00.000Z', ledgerDateTime('2025-03-04T09:15:00.000Z')],
    ['rich text', '<p>Late <b>twice</b></p>', 'Late twice'],
    ['a reference', { id: 'x1', model: 'Student' }, 'nothing'],
    ['an empty list', [], 'nothing'],
    ['a list', ['a', 2], 'a, 2'],
    ['an object', { id: 'x', amount: 5000, note: '', paid: true }, 'amount: 5,000; paid: yes'],
    [
      'an object with ids and keys in two spellings',
      { classId: '71c3aa00bb11cc22dd33ee44', student_id: 'x', amountPaid: 20, due_date: 'soon' },
      'amount paid: 20; due date: soon',
    ],
    ['a record id', '71c3aa00bb11cc22dd33ee44', 'a linked record'],
    ['a UUID', '0b7e2c1a-5d4f-4e3b-9a8c-1d2e3f4a5b6c', 'a linked record'],
    ['a status code', 'PARTIALLY_PAID', 'Partially paid'],
    ['a one-word code', 'SUCCESSFUL', 'Successful'],
    ['a short abbreviation kept', 'NG', 'NG'],
  ])('%s', (_what, value, text) => {
    expect(describeLedgerValue(value)).toBe(text);
  });

  it('reads a date and time in the en-GB medium form', () => {
    expect(describeLedgerValue('2025-03-04T09:15:00.000Z')).toMatch(/^4 Mar 2025, \d{2}:\d{2}$/);
  });
});

describe('recordLine', () => {
  it.each<[string, Partial<LedgerEvent>, string]>([
    ['a name as entered', {}, 'Maths score · Bola Ade'],
    ['a name stored in lower case', { studentName: 'bola ade' }, 'Maths score · Bola Ade'],
    ['no student', { studentName: null }, 'Maths score'],
  ])('%s', (_what, over, text) => {
    expect(recordLine(entry(over), ' · ')).toBe(text);
  });
});

describe('describeLedgerActor', () => {
  it.each<[string, Pick<LedgerEvent, 'actor' | 'via'>, string]>([
    [
      'staff through a sync',
      { actor: { model: 'Staff', name: 'Ada Obi' }, via: { kind: 'SYNC' } },
      "Ada Obi (staff), from a computer's offline changes",
    ],
    ['no actor', { actor: null }, 'System'],
    ['the school', { actor: { model: 'School', name: 'Hill Top' } }, 'Hill Top (admin)'],
    [
      'a name stored in lower case',
      { actor: { model: 'Staff', name: 'ada obi' } },
      'Ada Obi (staff)',
    ],
    ['a name equal to the word', { actor: { model: 'System', name: 'System' } }, 'System'],
    ['an unlisted model', { actor: { model: 'Robot' } }, 'Robot'],
    [
      'support through the payment provider',
      { actor: { model: 'PlatformAdmin' }, via: { kind: 'WEBHOOK' } },
      'TVH support, by the payment provider',
    ],
  ])('%s', (_what, e, text) => {
    expect(describeLedgerActor(e)).toBe(text);
  });
});

describe('copies', () => {
  it.each(['₦5,000 → 6,000 – ok', '₦ 200 — paid · late'])(
    'the PDF prints "%s" as written',
    async (text) => {
      const { pages } = await readPdfText(
        await ledgerPdf([entry({ reason: text })], { title: 'History' }),
      );
      expect(pages[0].text).toContain(`Reason given: ${text}`);
    },
  );

  it.each([
    ['History: JSS 2 (B)', 'history-jss-2-b-.pdf'],
    ['', 'history.pdf'],
    [null, 'history.pdf'],
  ])('a history titled %j saves as %s', (title, file) => {
    expect(historyFileName(title)).toBe(file);
  });

  const created = entry({
    changes: [
      { field: 'percentage', label: 'Score', from: null, to: 64 },
      { field: 'comment', label: 'Comment', from: null, to: 'Good' },
    ],
  });
  const changed = entry({
    changes: [
      { field: 'percentage', label: 'Score', from: 64, to: 68 },
      { field: 'comment', label: 'Comment', from: null, to: 'Better' },
    ],
    reason: '=HYPERLINK(x)',
    flags: ['AFTER_REPORT_PUBLISHED'],
    reportTiming: 'REPORT_NOT_REGENERATED',
  });

  it('the PDF shows only new values when every old value is null, both otherwise', () => {
    const texts = (e: LedgerEvent) => ledgerPdfEntryLines(e).map((l) => l.text);
    expect(texts(created)).toContain('Score: 64');
    expect(texts(created)).toContain('Comment: Good');
    expect(texts(changed)).toContain('Score: 64 to 68');
    expect(texts(changed)).toContain('Comment: nothing to Better');
    expect(texts(changed)).toContain("Made after the student's report was published.");
  });

  it('the CSV leaves out only the old values that are null, and disarms formulas', () => {
    const lines = ledgerCsv([changed, created]).split('\r\n');
    expect(lines[0]).toBe('Entry,When,What happened,Record,Student,Who,Changes,Reason,Notes');
    expect(lines[1]).toContain('Score: 64 to 68; Comment: Better');
    expect(lines[1]).toContain(",'=HYPERLINK(x),");
    expect(lines[1]).toContain('After the report was published; Report not generated again since');
    expect(lines[2]).toContain('Score: 64; Comment: Good');
  });

  it('makes a PDF file of entries', async () => {
    const blob = await ledgerPdf([changed, created], { title: 'History', schoolName: 'Hill' });
    const head = new Uint8Array(await blob.arrayBuffer()).slice(0, 5);
    expect(new TextDecoder().decode(head)).toBe('%PDF-');
  });
});
