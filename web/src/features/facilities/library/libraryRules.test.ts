import { describe, expect, test } from 'vitest';
import {
  bookDraft,
  bookDraftProblem,
  borrowerOfLoan,
  borrowersOf,
  copiesSent,
  dueDateAfter,
  dueDateIso,
  matchBorrowers,
  noMatchText,
} from './libraryRules';

const students = Array.from({ length: 12 }, (_, i) => ({
  id: `s${i}`,
  firstName: i === 0 ? 'Ada' : 'Tola',
  lastName: 'Obi',
  studentId: i === 0 ? 'JS2-001' : `SS1-${i}`,
}));
const staff = [{ id: 't1', firstName: 'Bisi', lastName: 'Ola', email: 'bisi@school.test' }];
const people = borrowersOf(students, staff);

describe('the borrower search', () => {
  test.each([
    ['obi js2', ['s0']],
    ['ADA', ['s0']],
    ['zz', []],
    ['   ', []],
  ])('"%s" finds %j', (text, ids) => {
    expect(matchBorrowers(people.STUDENT, text).map((p) => p.id)).toEqual(ids);
  });

  test('lists at most eight people', () => {
    expect(matchBorrowers(people.STUDENT, 'obi')).toHaveLength(8);
  });

  test("a staff member's code is the e-mail, and the search reads it", () => {
    expect(matchBorrowers(people.STAFF, 'bisi@')).toEqual([
      {
        id: 't1',
        model: 'STAFF',
        name: 'Bisi Ola',
        code: 'bisi@school.test',
        email: 'bisi@school.test',
      },
    ]);
    expect(noMatchText('STAFF', ' zz ')).toBe('No staff member matches "zz".');
  });

  test('a loan names its borrower from the loaded people, else its own fields', () => {
    const known = borrowerOfLoan({ id: 'l', borrower: { id: 's0', model: 'STUDENT' } }, people);
    expect(known).toEqual({ name: 'Ada Obi', code: 'JS2-001', kind: 'Student' });
    const gone = borrowerOfLoan({ id: 'l', borrower: { id: 'x', model: 'STAFF' } }, people);
    expect(gone).toEqual({ name: 'Unknown borrower', code: '', kind: 'Staff' });
  });
});

describe("a book's edit", () => {
  const draft = (copies: string, title = 'A book') => ({ ...bookDraft(null), title, copies });
  test.each([
    [draft('2', '  '), 0, "Enter the book's title."],
    [draft('1.5'), 0, 'Copies must be a whole number, 1 or more.'],
    [draft('0'), 0, 'Copies must be a whole number, 1 or more.'],
    [draft(''), 0, 'Copies must be a whole number, 1 or more.'],
    [draft('2'), 3, "3 copies are out on loan, so there can't be fewer copies than that."],
    [draft('3'), 3, null],
  ])('%j with %i on loan → %s', (d, onLoan, problem) => {
    expect(bookDraftProblem(d, onLoan)).toBe(problem);
  });

  test('copies that are no number are sent as 1', () => {
    expect([copiesSent('x'), copiesSent(''), copiesSent('4')]).toEqual([1, 1, 4]);
  });

  test('the first due date is fourteen days after today', () => {
    expect(dueDateAfter(new Date(2026, 1, 20, 23, 59))).toBe('2026-03-06');
  });
});

describe('a due date', () => {
  test.each([
    ['2026-03-06', '2026-03-06T12:00:00.000Z'],
    ['', null],
    ['6/3/2026', null],
  ])('%j is sent as %j', (day, sent) => {
    expect(dueDateIso(day)).toBe(sent);
  });
});
