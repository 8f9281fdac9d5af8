import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { DB } from '@/db';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled, type SeedRow } from '../engine/testRows';
import { loadLibrary } from './library';

pageDbPerTest();

const load = async (termId?: string) =>
  loadLibrary(await buildAnalyticsContext({ schoolId: 'school-1', termId }));

/** A day relative to the database's own UTC date, the clock the section judges by. */
async function dbDay(offset: string): Promise<string> {
  const rows = await DB._getDb()!.select<{ day: string }>(`SELECT date('now', ?) AS day`, [offset]);
  return rows[0].day;
}

let n = 0;
const loan = (book: string, borrower: unknown, extra: SeedRow = {}): SeedRow => {
  n += 1;
  return {
    id: `loan${n}`,
    book_id: book,
    borrower: typeof borrower === 'string' ? borrower : JSON.stringify(borrower),
    date_borrowed: '2026-02-02',
    due_date: '2026-02-16',
    status: 'RETURNED',
    date_returned: '2026-02-10',
    ...extra,
  };
};

describe('the library section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: 't1',
      session_id: 'ses',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert(
      'library_books',
      {
        id: 'b1',
        title: 'Things Fall Apart',
        author: 'Achebe',
        category: 'fiction',
        total_copies: 4,
      },
      { id: 'b2', title: 'New Maths', author: null, category: 'TEXTBOOK', total_copies: 10 },
      { id: 'b3', title: 'Atlas', category: null, total_copies: 1 },
    );
    await insert('students', {
      id: 'stu',
      student_id: 'N1',
      first_name: 'ada',
      last_name: 'okon',
    });
    await insert('teachers', { id: 'tch', first_name: 'Bola', last_name: 'Ade', email: 'b@s' });
  });

  it('counts as overdue only a loan still marked BORROWED whose due day has passed', async () => {
    const yesterday = await dbDay('-1 day');
    // Tomorrow rather than today, so a run across midnight UTC cannot move the boundary.
    const tomorrow = await dbDay('+1 day');
    const who = { id: 'stu', model: 'Student' };
    await insert(
      'book_loans',
      loan('b1', who, { status: 'BORROWED', date_returned: null, due_date: yesterday }),
      // Already marked OVERDUE by the library: not counted here.
      loan('b1', who, { status: 'OVERDUE', date_returned: null, due_date: yesterday }),
      loan('b2', who, { status: 'BORROWED', date_returned: null, due_date: tomorrow }),
      loan('b2', who, {
        status: 'BORROWED',
        date_returned: null,
        due_date: `${yesterday}T23:59:00Z`,
      }),
    );
    const record = await load();
    expect(labelled(record.tiles, 'Overdue')).toEqual({
      label: 'Overdue',
      value: '2',
      tone: 'red',
    });
    expect(labelled(record.tiles, 'Still out').value).toBe('3');
  });

  it('fills the tiles, rankings and tables, naming only the borrowers it can find', async () => {
    await insert(
      'book_loans',
      loan('b1', { id: 'stu', model: 'Student' }, { condition_on_return: 'damaged' }),
      loan('b1', { id: 'stu', model: 'Student' }, { condition_on_return: 'LOST' }),
      loan('b1', { id: 'stu', model: 'Student' }),
      // The server's form: the person itself in the reference.
      loan('b1', { id: { id: 'stu', firstName: 'Ada' }, model: 'Student' }),
      loan('b2', { id: 'tch', model: 'Teacher' }, { status: 'returned', date_returned: null }),
      loan('b2', { id: 'ghost', model: 'Student' }),
      loan('b2', 'not json'),
      // Borrowed outside the term, and deleted.
      loan('b3', { id: 'stu', model: 'Student' }, { date_borrowed: '2026-05-01' }),
      loan('b3', { id: 'stu', model: 'Student' }, { _deleted: 1 }),
    );
    const record = await load('t1');
    const tile = (label: string) => labelled(record.tiles, label);
    expect(tile('Book titles')).toMatchObject({ value: '3', hint: '15 copies' });
    expect(tile('Loans')).toMatchObject({ value: '7', detail: 'books' });
    expect(tile('Returned').value).toBe('7');
    expect(tile('Returned damaged or lost')).toMatchObject({ value: '2', tone: 'amber' });
    expect(tile('Borrowers')).toMatchObject({ value: '2', detail: 'borrowers' });
    expect(record.bests).toEqual([
      {
        label: 'Most borrowed book',
        name: 'Things Fall Apart',
        value: '4 loans',
        tone: 'best',
        to: '/admin/assets/library/b1',
      },
      {
        label: 'Top borrower',
        name: 'Ada Okon',
        value: '4 loans',
        tone: 'best',
        to: '/admin/students/stu',
      },
    ]);
    expect(record.details.books.rows).toEqual([
      { book: 'Things Fall Apart', author: 'Achebe', loans: '4', to: '/admin/assets/library/b1' },
      { book: 'New Maths', author: '—', loans: '3', to: '/admin/assets/library/b2' },
    ]);
    expect(record.details.borrowers.rows).toEqual([
      { borrower: 'Ada Okon', kind: 'Student', loans: '4', to: '/admin/students/stu' },
      { borrower: 'Bola Ade', kind: 'Teacher', loans: '1' },
    ]);
    expect(record.charts).toEqual([
      {
        type: 'doughnut',
        title: 'Titles by category',
        labels: ['Fiction', 'Not set', 'Textbook'],
        series: [{ label: 'Count', data: [1, 1, 1] }],
      },
    ]);
  });
});
