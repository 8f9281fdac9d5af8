/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import * as D from '../../../web/src/features/facilities/api/libraryDocuments.js';
import { codeOf, dutyRunningToday, useServer } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';
import { clockAt, schoolZone } from '../support/schoolZone.js';

const BOOK = 'b00000000000000000000001';
const ADA = 'a00000000000000000000001';
const DUTY_TEACHER = 'a00000000000000000000021';
const DAY = 86_400_000;

const iso = (offsetDays: number) => new Date(Date.now() + offsetDays * DAY).toISOString();

describe('the library', () => {
  const s = useServer();

  async function school(records: Record<string, unknown[]> = {}) {
    const seeded = (await s.client.seed({
      teachers: [
        {
          email: 'books@school.test',
          firstName: 'Bisi',
          lastName: 'Ola',
          permissions: ['MANAGE_LIBRARY'],
        },
        { email: 'plain@school.test', firstName: 'Pat', lastName: 'Ade' },
        { id: DUTY_TEACHER, email: 'duty@school.test', firstName: 'Dayo', lastName: 'Femi' },
      ],
      records: {
        students: [{ id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'JS2-014' }],
        library_books: [{ id: BOOK, title: 'Things Fall Apart', totalCopies: 2, status: 'ACTIVE' }],
        ...records,
      },
    })) as any;
    const admin = seeded.school.token as string;
    const [librarian, plain, duty] = seeded.teachers.map((t: any) => t.token as string);
    const gql = (doc: DocumentNode, variables: Record<string, unknown>, as = admin) =>
      s.client.gql(print(doc), variables, as);
    const ok = async (doc: DocumentNode, variables: Record<string, unknown>, as = admin) => {
      const answer = await gql(doc, variables, as);
      expect(answer.errors, JSON.stringify(answer.errors)).toBeUndefined();
      return Object.values(answer.data as any)[0] as any;
    };
    const refused = async (doc: DocumentNode, variables: Record<string, unknown>, as = admin) => {
      const answer = await gql(doc, variables, as);
      expect(answer.errors?.length).toBeGreaterThan(0);
      return answer.errors![0].message as string;
    };
    const auth = { id: seeded.school.id as string, type: 'admin' };
    const pulled = async (operation: string) =>
      (await pullAll(s.client, operation, admin, auth)).items;
    return { gql, ok, refused, pulled, admin, librarian, plain, duty, auth, schoolId: auth.id };
  }

  const lend = (book = BOOK, dueDate = iso(14)) => ({
    input: { book, borrower: { id: ADA, model: 'STUDENT' }, dueDate },
  });

  it('lends only a free copy, and a return frees it again', async () => {
    const { ok, refused, pulled } = await school();
    const first = await ok(D.BORROW_BOOK, lend());
    expect(first).toMatchObject({ status: 'BORROWED' });
    await ok(D.BORROW_BOOK, lend());
    expect(await refused(D.BORROW_BOOK, lend())).toBe('No copy of this book is free to lend.');

    const loans = await pulled('GetBookLoanChanges');
    expect(loans).toHaveLength(2);
    expect(loans[0]).toMatchObject({
      book: { id: BOOK },
      borrower: { id: ADA, model: 'STUDENT' },
      issuedBy: { model: 'SCHOOL' },
      status: 'BORROWED',
    });

    const back = await ok(D.RETURN_BOOK, {
      input: { id: first.id, conditionOnReturn: 'GOOD', notes: ' spine fine ' },
    });
    expect(back).toMatchObject({ status: 'RETURNED', conditionOnReturn: 'GOOD' });
    expect(back.dateReturned).toBeTruthy();
    expect(
      await refused(D.RETURN_BOOK, { input: { id: first.id, conditionOnReturn: 'GOOD' } }),
    ).toBe('This loan has already been returned.');
    await ok(D.BORROW_BOOK, lend());
  });

  it('refuses loans it cannot stand behind', async () => {
    const { refused } = await school();
    const cases: [Record<string, unknown>, string][] = [
      [lend(BOOK, 'soon'), 'Choose the date the book is due back.'],
      [lend(BOOK, iso(-3)), 'The due date cannot be before today.'],
      [
        { input: { book: BOOK, borrower: { id: ADA, model: 'PARENT' }, dueDate: iso(3) } },
        'The borrower must be a student or a member of staff.',
      ],
      [
        { input: { book: BOOK, borrower: { id: ADA, model: 'STAFF' }, dueDate: iso(3) } },
        'The borrower is not a student or member of staff of this school.',
      ],
      [lend('b00000000000000000000999'), 'Book not found.'],
    ];
    for (const [variables, message] of cases)
      expect(await refused(D.BORROW_BOOK, variables)).toBe(message);
  });

  it('a copy returned as lost leaves the book one copy fewer', async () => {
    const { ok } = await school();
    const loan = await ok(D.BORROW_BOOK, lend());
    const lost = await ok(D.RETURN_BOOK, { input: { id: loan.id, conditionOnReturn: 'LOST' } });
    expect(lost.status).toBe('LOST');
    const { items } = await ok(D.LIBRARY_BOOKS, { input: { limit: 10 } });
    expect(items[0]).toMatchObject({ totalCopies: 1, availableCopies: 1 });
  });

  it('keeps the copies at or above those on loan, and deletes only a book with none out', async () => {
    const { ok, refused, pulled } = await school();
    const a = await ok(D.BORROW_BOOK, lend());
    await ok(D.BORROW_BOOK, lend());
    const fewer = await refused(D.UPDATE_LIBRARY, { input: { id: BOOK, totalCopies: 1 } });
    expect(fewer).toBe("2 copies are out on loan, so there can't be fewer copies than that.");
    const same = await ok(D.UPDATE_LIBRARY, { input: { id: BOOK, totalCopies: 2 } });
    expect(same).toMatchObject({ totalCopies: 2, availableCopies: 0 });
    for (const totalCopies of [1.5, 0, 'x'])
      expect(await refused(D.UPDATE_LIBRARY, { input: { id: BOOK, totalCopies } })).toBe(
        'Copies must be a whole number, 1 or more.',
      );

    expect(await refused(D.DELETE_LIBRARY, { id: BOOK })).toBe(
      'Copies are out on loan. Record their return first.',
    );
    await ok(D.RETURN_BOOK, { input: { id: a.id } });
    const loans = await pulled('GetBookLoanChanges');
    const [still] = loans.filter((l: any) => l.status === 'BORROWED');
    await ok(D.RETURN_BOOK, { input: { id: still.id, conditionOnReturn: 'DAMAGED' } });
    expect(await ok(D.DELETE_LIBRARY, { id: BOOK })).toMatchObject({ success: true });
    const books = await pulled('GetLibraryChanges');
    expect(books.filter((b: any) => b.id === BOOK && !b._deleted)).toEqual([]);
  });

  it('adds books with their defaults and trimmed fields, refusing a blank title', async () => {
    const { ok, refused, schoolId, pulled } = await school();
    const made = await ok(D.CREATE_LIBRARY, {
      input: { school: schoolId, title: '  Arrow of God ', author: ' Achebe ', totalCopies: '3' },
    });
    expect(made).toMatchObject({
      title: 'Arrow of God',
      author: 'Achebe',
      category: 'OTHER',
      totalCopies: 3,
      availableCopies: 3,
      status: 'ACTIVE',
    });
    expect(await refused(D.CREATE_LIBRARY, { input: { title: '  ' } })).toBe(
      "Enter the book's title.",
    );
    expect(await refused(D.CREATE_LIBRARY, { input: { title: 'X', category: 'COMICS' } })).toMatch(
      /^The category must be one of/,
    );
    expect((await pulled('GetLibraryChanges')).map((b: any) => b.title)).toContain('Arrow of God');
  });

  it('reads loans overdue when due before today, never storing it', async () => {
    const { ok, pulled } = await school({
      book_loans: [
        loanRecord('l-yesterday', iso(-1), 'BORROWED'),
        loanRecord('l-today', iso(0), 'BORROWED'),
        loanRecord('l-back-late', iso(-5), 'RETURNED'),
      ],
    });
    const overdue = await ok(D.LIBRARY_LOANS, { input: { overdueOnly: true, limit: 300 } });
    expect(overdue.items.map((l: any) => l.status)).toEqual(['OVERDUE']);
    expect(overdue.items[0]).toMatchObject({
      book: { id: BOOK, title: 'Things Fall Apart' },
      borrower: { id: ADA, firstName: 'Ada', lastName: 'Obi', model: 'STUDENT' },
    });
    const out = await ok(D.LIBRARY_LOANS, { input: { status: 'BORROWED', limit: 300 } });
    expect(out.items.map((l: any) => l.status).sort()).toEqual(['BORROWED', 'OVERDUE']);
    const stored = await pulled('GetBookLoanChanges');
    expect(stored.map((l: any) => l.status).sort()).toEqual(['BORROWED', 'BORROWED', 'RETURNED']);
  });

  // Auckland is already on the next day at 12:30 UTC; Los Angeles is still on the day before
  // at 03:00 UTC.
  it.each([
    ['Pacific/Auckland', '2026-03-04T12:30:00Z', 'The due date cannot be before today.'],
    ['America/Los_Angeles', '2026-03-05T03:00:00Z', null],
  ])(
    "in %s at %s takes a book due on 4 March against the school's today",
    async (zone, at, error) => {
      const { gql, schoolId } = await school();
      await schoolZone(s.client, schoolId, zone);
      await clockAt(s.client, at);
      const answer = await gql(D.BORROW_BOOK, lend(BOOK, '2026-03-04'));
      expect(answer.errors?.[0]?.message ?? null).toBe(error);
    },
  );

  it.each([
    ['Pacific/Auckland', '2026-03-03T20:00:00Z', '2026-03-04T12:30:00Z', ['OVERDUE']],
    ['America/Los_Angeles', '2026-03-04T17:00:00Z', '2026-03-05T03:00:00Z', []],
  ])(
    'in %s reads a book lent at %s and due 4 March overdue at %s: %j',
    async (zone, lentAt, readAt, overdue) => {
      const { ok, schoolId } = await school();
      await schoolZone(s.client, schoolId, zone);
      await clockAt(s.client, lentAt);
      await ok(D.BORROW_BOOK, lend(BOOK, '2026-03-04'));
      await clockAt(s.client, readAt);
      const loans = await ok(D.LIBRARY_LOANS, { input: { overdueOnly: true, limit: 300 } });
      expect(loans.items.map((l: any) => l.status)).toEqual(overdue);
      const stats = await ok(D.GET_LIBRARY_STATS, { schoolId });
      expect(stats.overdueLoans).toBe(overdue.length);
    },
  );

  it('counts the figures of the school it is asked about', async () => {
    const { ok, refused, schoolId } = await school({
      book_loans: [loanRecord('l1', iso(-1), 'BORROWED'), loanRecord('l2', iso(3), 'RETURNED')],
    });
    const stats = await ok(D.GET_LIBRARY_STATS, { schoolId });
    expect(stats).toMatchObject({
      totalTitles: 1,
      totalCopies: 2,
      totalAvailableCopies: 1,
      activeLoans: 1,
      overdueLoans: 1,
      loansInRange: 2,
      mostBorrowedBooks: [{ borrowCount: 2, currentlyOnLoan: 1, book: { id: BOOK } }],
      topBorrowers: [{ borrowerId: ADA, borrowerModel: 'STUDENT', totalBorrowed: 2 }],
    });
    expect(await refused(D.GET_LIBRARY_STATS, { schoolId: 'c00000000000000000000099' })).toBe(
      "You can only reach your own school's records.",
    );
  });

  it('lets the administrator, MANAGE_LIBRARY and a duty running today in; no one else', async () => {
    const { gql, librarian, plain, duty, refused } = await school({
      weekly_duties: [dutyRunningToday(DUTY_TEACHER, ['MANAGE_LIBRARY'])],
    });
    for (const who of [librarian, duty]) {
      const answer = await gql(D.LIBRARY_BOOKS, { input: { limit: 5 } }, who);
      expect(answer.errors).toBeUndefined();
    }
    const lent = await gql(D.BORROW_BOOK, lend(), duty);
    expect((lent.data as any).borrowBook.status).toBe('BORROWED');
    const answer = await gql(D.LIBRARY_BOOKS, { input: { limit: 5 } }, plain);
    expect(codeOf(answer)).toBe('FORBIDDEN');
    expect(await refused(D.BORROW_BOOK, lend(), plain)).toBe(
      'You do not have permission to do this.',
    );
  });

  // A duty of Thursday 5 March only: Auckland's day at 12:30 UTC on the 4th, not Los Angeles's
  // at 03:00 UTC on the 5th.
  it.each([
    ['Pacific/Auckland', '2026-03-04T12:30:00Z', undefined],
    ['America/Los_Angeles', '2026-03-05T03:00:00Z', 'FORBIDDEN'],
  ])('a school in %s at %s lends a duty its permissions on its own day', async (zone, at, code) => {
    const { gql, duty, schoolId } = await school({
      weekly_duties: [
        {
          ...dutyRunningToday(DUTY_TEACHER, ['MANAGE_LIBRARY']),
          startDate: '2026-03-05T00:00:00.000Z',
          endDate: '2026-03-05T00:00:00.000Z',
        },
      ],
    });
    await schoolZone(s.client, schoolId, zone);
    await clockAt(s.client, at);
    expect(codeOf(await gql(D.LIBRARY_BOOKS, { input: { limit: 5 } }, duty))).toBe(code);
  });

  it('refuses pushed loans and pushed changes that would strand copies on loan', async () => {
    const { ok, admin, auth } = await school();
    await ok(D.BORROW_BOOK, lend());
    await ok(D.BORROW_BOOK, lend());
    const forged = await push(s.client, 'SyncBookLoan', admin, auth, 'book_loans', [
      {
        changeId: changeId(),
        operation: 'create',
        tempId: 'loan_1',
        data: { book: BOOK, borrower: { id: ADA, model: 'STUDENT' }, status: 'RETURNED' },
      },
    ]);
    expect(forged.conflicts[0]).toMatchObject({ kind: 'REJECTED' });
    const fewer = await push(s.client, 'SyncLibrary', admin, auth, 'library_books', [
      { changeId: changeId(), operation: 'update', id: BOOK, data: { totalCopies: 1 } },
    ]);
    expect(fewer.conflicts[0].reason).toBe(
      "2 copies are out on loan, so there can't be fewer copies than that.",
    );
    const gone = await push(s.client, 'SyncLibrary', admin, auth, 'library_books', [
      { changeId: changeId(), operation: 'delete', id: BOOK },
    ]);
    expect(gone.conflicts[0].reason).toBe('Copies are out on loan. Record their return first.');
    const more = await push(s.client, 'SyncLibrary', admin, auth, 'library_books', [
      { changeId: changeId(), operation: 'update', id: BOOK, data: { totalCopies: 4 } },
    ]);
    expect(more.conflicts).toEqual([]);
  });
});

function loanRecord(id: string, dueDate: string, status: string) {
  return {
    notes: id,
    book: BOOK,
    borrower: { id: ADA, model: 'STUDENT' },
    issuedBy: { id: 'school', model: 'SCHOOL' },
    dateBorrowed: iso(-10),
    dueDate,
    dateReturned: status === 'RETURNED' ? iso(-1) : null,
    status,
  };
}
