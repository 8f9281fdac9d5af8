import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { oneOf, optionalText, pickSent, requiredText } from './assetFields.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool } from '../platform/guard.js';
import { dayKeyOf, serverNow } from '../platform/serverClock.js';
import { schoolToday } from '../platform/schoolClock.js';
import { requirePermission } from '../staff/staffPermission.js';
import {
  enforce,
  refuseForbidden,
  refuseInput,
  type WriteRule,
  writeAttempt,
  refusalOf,
} from '../../rules/writeRule.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';

// The library: the catalogue of titles with their copies, and the loans of copies to students
// and staff. The administrator keeps the catalogue offline first; lending, returning and
// deleting are made here, where the copies actually free can be counted.

const BOOKS = 'library_books';
const LOANS = 'book_loans';
const LIBRARY = ['MANAGE_LIBRARY'] as const;
const CATEGORIES = ['FICTION', 'NON_FICTION', 'TEXTBOOK', 'REFERENCE', 'PERIODICAL', 'OTHER'];
const CONDITIONS = ['GOOD', 'DAMAGED', 'LOST'] as const;
const LOAN_STATUSES = ['BORROWED', 'RETURNED', 'LOST', 'OVERDUE'] as const;
const STAFF_STORES = ['teachers', 'non_teaching_staff'];
const MAX_LIST = 500;
const MAX_COPIES = 100_000;

type Input = Record<string, unknown>;

/** A whole number of copies from 1; text that reads as one is taken. */
function copies(v: unknown): number {
  const n = typeof v === 'string' && v.trim() !== '' ? Number(v) : v;
  if (typeof n !== 'number' || !Number.isInteger(n) || n < 1 || n > MAX_COPIES)
    throw badInput('Copies must be a whole number, 1 or more.');
  return n;
}

function year(v: unknown): number | null {
  if (v === undefined || v === null || v === '') return null;
  const n = typeof v === 'string' ? Number(v) : v;
  if (typeof n !== 'number' || !Number.isInteger(n) || n < 0 || n > 9999)
    throw badInput('The year must be a whole number.');
  return n;
}

const RULES = {
  title: (v: unknown) => requiredText(v, "Enter the book's title."),
  author: (v: unknown) => optionalText(v, 'The author'),
  isbn: (v: unknown) => optionalText(v, 'The ISBN'),
  publisher: (v: unknown) => optionalText(v, 'The publisher'),
  image: (v: unknown) => optionalText(v, 'The image'),
  category: (v: unknown) => oneOf(v, CATEGORIES, 'The category'),
  publicationYear: year,
  totalCopies: copies,
};

const requireLibrarian = (ctx: RequestCtx) => requirePermission(ctx, LIBRARY);

function ownSchoolInput(args: Input, claims: TokenClaims): Input {
  const input = objectInput(args.input);
  if (input.school !== undefined && input.school !== null)
    requireOwnSchool(claims, idOf(input.school));
  return input;
}

/** Still out and due on a day before today: overdue, though it is stored as borrowed. */
function isOverdue(loan: RecordData, today: string): boolean {
  const due = dayKeyOf(loan.dueDate);
  return loan.status === 'BORROWED' && due !== null && due < today;
}

const loansOf = (ctx: RequestCtx, school: string) =>
  ctx.app.records.list(LOANS, { school }).map((r) => r.data);

const onLoan = (loans: RecordData[], book: string) =>
  loans.filter((l) => idOf(l.book) === book && l.status === 'BORROWED').length;

/** A book as the screens read it: its copies free worked out from the loans still out. */
function shapedBook(
  data: RecordData,
  loans: RecordData[],
): RecordData & { availableCopies: number } {
  const total = typeof data.totalCopies === 'number' ? data.totalCopies : 0;
  return {
    ...data,
    __typename: 'Library',
    availableCopies: Math.max(total - onLoan(loans, String(data.id)), 0),
  };
}

function createLibrary(args: Input, ctx: RequestCtx) {
  const claims = requireLibrarian(ctx);
  const input = ownSchoolInput(args, claims);
  const saved = ctx.app.writer.create(BOOKS, claims.school, {
    author: null,
    isbn: null,
    publisher: null,
    publicationYear: null,
    image: null,
    ...pickSent(input, RULES),
    category: input.category === undefined ? 'OTHER' : RULES.category(input.category),
    totalCopies: input.totalCopies === undefined ? 1 : copies(input.totalCopies),
    title: RULES.title(input.title),
    status: 'ACTIVE',
  });
  ctx.app.writer.notify(claims.school, [BOOKS]);
  return shapedBook(saved.data, []);
}

function updateLibrary(args: Input, ctx: RequestCtx) {
  const claims = requireLibrarian(ctx);
  const input = ownSchoolInput(args, claims);
  const book = ownRecord(ctx, claims.school, BOOKS, idOf(input.id), 'Book');
  const changes = pickSent(input, RULES);
  enforce(libraryPushRule, writeAttempt(ctx.app, claims, BOOKS, 'update', book, changes));
  const loans = loansOf(ctx, claims.school);
  const saved = ctx.app.writer.update(book, changes);
  ctx.app.writer.notify(claims.school, [BOOKS]);
  return shapedBook(saved.data, loans);
}

function deleteLibrary(args: Input, ctx: RequestCtx) {
  const claims = requireLibrarian(ctx);
  const book = ownRecord(ctx, claims.school, BOOKS, args.id, 'Book');
  enforce(libraryPushRule, writeAttempt(ctx.app, claims, BOOKS, 'delete', book, null));
  ctx.app.writer.remove(book);
  ctx.app.writer.notify(claims.school, [BOOKS]);
  return { success: true, message: 'Book deleted.', id: book.id };
}

/** The borrower, who must be a student or member of staff of this school. */
function borrowerOf(ctx: RequestCtx, school: string, v: unknown) {
  const given = objectInput(v);
  const model = trimmedText(given.model).toUpperCase();
  const id = idOf(given.id);
  const stores = model === 'STUDENT' ? ['students'] : model === 'STAFF' ? STAFF_STORES : [];
  if (!stores.length) throw badInput('The borrower must be a student or a member of staff.');
  const found = id
    ? stores
        .map((s) => ctx.app.records.get(s, id))
        .find((r): r is StoredRecord => !!r && !r.deleted && r.school === school)
    : null;
  if (!found) throw badInput('The borrower is not a student or member of staff of this school.');
  return { id: found.id, model };
}

function borrowBook(args: Input, ctx: RequestCtx) {
  const claims = requireLibrarian(ctx);
  const input = objectInput(args.input);
  const book = ownRecord(ctx, claims.school, BOOKS, idOf(input.book), 'Book');
  const borrower = borrowerOf(ctx, claims.school, input.borrower);
  const due = typeof input.dueDate === 'string' ? Date.parse(input.dueDate) : NaN;
  if (!Number.isFinite(due)) throw badInput('Choose the date the book is due back.');
  const now = serverNow(ctx.app);
  if (new Date(due).toISOString().slice(0, 10) < schoolToday(ctx.app, claims.school))
    throw badInput('The due date cannot be before today.');
  const loans = loansOf(ctx, claims.school);
  const total = typeof book.data.totalCopies === 'number' ? book.data.totalCopies : 0;
  if (onLoan(loans, book.id) >= total) throw badInput('No copy of this book is free to lend.');
  const saved = ctx.app.writer.create(LOANS, claims.school, {
    book: book.id,
    borrower,
    issuedBy:
      claims.role === 'admin'
        ? { id: claims.school, model: 'SCHOOL' }
        : { id: claims.sub, model: 'STAFF' },
    dateBorrowed: now.toISOString(),
    dueDate: new Date(due).toISOString(),
    dateReturned: null,
    status: 'BORROWED',
    conditionOnReturn: null,
    notes: null,
  });
  ctx.app.writer.notify(claims.school, [LOANS, BOOKS]);
  return saved.data;
}

/**
 * A loan comes back. A copy returned as lost is gone from the shelves: the book holds one copy
 * fewer, so its free copies do not rise with the return.
 */
function returnBook(args: Input, ctx: RequestCtx) {
  const claims = requireLibrarian(ctx);
  const input = objectInput(args.input);
  const loan = ownRecord(ctx, claims.school, LOANS, idOf(input.id), 'Loan');
  if (loan.data.status !== 'BORROWED') throw badInput('This loan has already been returned.');
  const condition = oneOf(input.conditionOnReturn ?? 'GOOD', CONDITIONS, 'The condition');
  const notes = optionalText(input.notes, 'The notes');
  const lost = condition === 'LOST';
  const saved = ctx.app.writer.update(loan, {
    status: lost ? 'LOST' : 'RETURNED',
    dateReturned: serverNow(ctx.app).toISOString(),
    conditionOnReturn: condition,
    notes,
  });
  const book = ctx.app.records.get(BOOKS, idOf(loan.data.book) ?? '');
  if (lost && book && !book.deleted && typeof book.data.totalCopies === 'number')
    ctx.app.writer.update(book, { totalCopies: Math.max(book.data.totalCopies - 1, 0) });
  ctx.app.writer.notify(claims.school, [LOANS, BOOKS]);
  return saved.data;
}

/** A loan still out may be given a new due date or notes; its return goes through returnBook. */
function updateBookLoan(args: Input, ctx: RequestCtx) {
  const claims = requireLibrarian(ctx);
  const input = objectInput(args.input);
  const loan = ownRecord(ctx, claims.school, LOANS, idOf(input.id), 'Loan');
  if (loan.data.status !== 'BORROWED') throw badInput('This loan has already been returned.');
  const changes: RecordData = {};
  if ('notes' in input) changes.notes = optionalText(input.notes, 'The notes');
  if ('dueDate' in input) {
    const due = typeof input.dueDate === 'string' ? Date.parse(input.dueDate) : NaN;
    if (!Number.isFinite(due)) throw badInput('Choose the date the book is due back.');
    changes.dueDate = new Date(due).toISOString();
  }
  const saved = ctx.app.writer.update(loan, changes);
  ctx.app.writer.notify(claims.school, [LOANS]);
  return saved.data;
}

function library(args: Input, ctx: RequestCtx) {
  const claims = requireLibrarian(ctx);
  const id = trimmedText(args.id);
  const rec = id ? ctx.app.records.get(BOOKS, id) : null;
  if (!rec || rec.deleted || rec.school !== claims.school) return null;
  return shapedBook(rec.data, loansOf(ctx, claims.school));
}

function limitOf(v: unknown, fallback: number): number {
  return pageSizeFrom(v, fallback, MAX_LIST);
}

function libraries(args: Input, ctx: RequestCtx) {
  const claims = requireLibrarian(ctx);
  const input = ownSchoolInput(args, claims);
  const needle = trimmedText(input.search).toLowerCase();
  const loans = loansOf(ctx, claims.school);
  const all = ctx.app.records
    .list(BOOKS, { school: claims.school })
    .map((r) => r.data)
    .filter(
      (b) =>
        !needle ||
        [b.title, b.author, b.isbn].some((v) => trimmedText(v).toLowerCase().includes(needle)),
    )
    .sort((a, b) => trimmedText(a.title).localeCompare(trimmedText(b.title)));
  const limit = limitOf(input.limit, 200);
  return {
    __typename: 'LibraryPage',
    total: all.length,
    hasMore: all.length > limit,
    items: all.slice(0, limit).map((b) => shapedBook(b, loans)),
  };
}

function personOf(ctx: RequestCtx, school: string, ref: unknown) {
  const id = idOf(ref);
  const model = trimmedText(objectInput(ref).model);
  const stores = model === 'STUDENT' ? ['students'] : STAFF_STORES;
  const rec = id
    ? stores
        .map((s) => ctx.app.records.get(s, id))
        .find((r): r is StoredRecord => !!r && r.school === school)
    : null;
  return {
    __typename: 'LoanPerson',
    id,
    model: model || null,
    firstName: rec ? trimmedText(rec.data.firstName) : null,
    lastName: rec ? trimmedText(rec.data.lastName) : null,
    studentId: rec && model === 'STUDENT' ? trimmedText(rec.data.studentId) || null : null,
  };
}

function bookLoans(args: Input, ctx: RequestCtx) {
  const claims = requireLibrarian(ctx);
  const input = ownSchoolInput(args, claims);
  const status =
    input.status === undefined || input.status === null || input.status === ''
      ? null
      : oneOf(input.status, LOAN_STATUSES, 'The status');
  const overdueOnly = input.overdueOnly === true;
  const today = schoolToday(ctx.app, claims.school);
  const titles = new Map(
    ctx.app.records
      .list(BOOKS, { school: claims.school, includeDeleted: true })
      .map((b) => [b.id, trimmedText(b.data.title)]),
  );
  const all = loansOf(ctx, claims.school)
    .filter((l) => !overdueOnly || isOverdue(l, today))
    .filter((l) => {
      if (!status) return true;
      if (status === 'OVERDUE') return isOverdue(l, today);
      return l.status === status;
    })
    .sort((a, b) => trimmedText(b.dateBorrowed).localeCompare(trimmedText(a.dateBorrowed)));
  const limit = limitOf(input.limit, 300);
  return {
    __typename: 'BookLoanPage',
    total: all.length,
    hasMore: all.length > limit,
    items: all.slice(0, limit).map((l) => {
      const book = idOf(l.book);
      return {
        ...l,
        __typename: 'BookLoan',
        status: isOverdue(l, today) ? 'OVERDUE' : l.status,
        book: { __typename: 'Library', id: book, title: titles.get(book ?? '') ?? null },
        borrower: personOf(ctx, claims.school, l.borrower),
      };
    }),
  };
}

function inRange(value: unknown, start: number, end: number): boolean {
  const at = typeof value === 'string' ? Date.parse(value) : NaN;
  return Number.isFinite(at) && at >= start && at <= end;
}

function timeArg(v: unknown, fallback: number): number {
  if (v === undefined || v === null || v === '') return fallback;
  const at = typeof v === 'string' ? Date.parse(v) : NaN;
  if (!Number.isFinite(at)) throw badInput('The dates must be dates.');
  return at;
}

function libraryStats(args: Input, ctx: RequestCtx) {
  const claims = requireLibrarian(ctx);
  requireOwnSchool(claims, idOf(args.schoolId));
  const start = timeArg(args.startDate, -Infinity);
  const end = timeArg(args.endDate, Infinity);
  const today = schoolToday(ctx.app, claims.school);
  const books = ctx.app.records.list(BOOKS, { school: claims.school }).map((r) => r.data);
  const loans = loansOf(ctx, claims.school);
  const shaped = books.map((b) => shapedBook(b, loans));
  const bookIds = new Set(books.map((b) => String(b.id)));
  const active = loans.filter((l) => l.status === 'BORROWED');
  const byBook = new Map<string, RecordData[]>();
  for (const l of loans) {
    const id = idOf(l.book);
    if (!id || !bookIds.has(id)) continue;
    byBook.set(id, [...(byBook.get(id) ?? []), l]);
  }
  const mostBorrowedBooks = shaped
    .map((b) => ({ book: b, list: byBook.get(String(b.id)) ?? [] }))
    .filter((x) => x.list.length > 0)
    .sort(
      (a, b) =>
        b.list.length - a.list.length ||
        trimmedText(a.book.title).localeCompare(trimmedText(b.book.title)),
    )
    .slice(0, 5)
    .map(({ book, list }) => ({
      borrowCount: list.length,
      currentlyOnLoan: list.filter((l) => l.status === 'BORROWED').length,
      book: { id: book.id, title: book.title, author: book.author ?? null },
    }));
  const byBorrower = new Map<string, RecordData[]>();
  for (const l of loans) {
    const b = objectInput(l.borrower);
    const key = `${trimmedText(b.model)}:${idOf(b.id) ?? ''}`;
    byBorrower.set(key, [...(byBorrower.get(key) ?? []), l]);
  }
  const topBorrowers = [...byBorrower.entries()]
    .sort((a, b) => b[1].length - a[1].length)
    .slice(0, 5)
    .map(([key, list]) => ({
      borrowerId: key.slice(key.indexOf(':') + 1),
      borrowerModel: key.slice(0, key.indexOf(':')),
      totalBorrowed: list.length,
      currentlyBorrowed: list.filter((l) => l.status === 'BORROWED').length,
      overdueCount: list.filter((l) => isOverdue(l, today)).length,
    }));
  return {
    __typename: 'LibraryStats',
    totalTitles: books.length,
    totalCopies: shaped.reduce((n, b) => n + (Number(b.totalCopies) || 0), 0),
    totalAvailableCopies: shaped.reduce((n, b) => n + b.availableCopies, 0),
    activeLoans: active.length,
    overdueLoans: active.filter((l) => isOverdue(l, today)).length,
    loansInRange: loans.filter((l) => inRange(l.dateBorrowed, start, end)).length,
    mostBorrowedBooks,
    topBorrowers,
  };
}

/**
 * Whether a change to the library may stand: loans are made and ended only by lending and
 * returning, a book's fields are as its form sends them, and the catalogue's copies never fall
 * below those out on loan.
 */
export const libraryPushRule: WriteRule = (attempt) => {
  const { app, claims, storage, id, action } = attempt;
  if (storage === LOANS)
    return refuseForbidden('Loans are recorded by lending and returning books.');
  if (storage !== BOOKS) return null;
  const changed = action === 'delete' ? {} : writtenFields(attempt);
  const bad = refusalOf(() => pickSent(changed, RULES));
  if (bad || !id) return bad;
  const out = onLoan(
    app.records.list(LOANS, { school: claims.school }).map((r) => r.data),
    id,
  );
  if (action === 'delete' && out > 0)
    return refuseInput('Copies are out on loan. Record their return first.');
  if (changed.totalCopies !== undefined && copies(changed.totalCopies) < out)
    return refuseInput(`${out} copies are out on loan, so there can't be fewer copies than that.`);
  return null;
};

export const libraryFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    library: { type: 'Library', resolve: library },
    libraries: { type: 'LibraryPage', resolve: libraries },
    bookLoans: { type: 'BookLoanPage', resolve: bookLoans },
    libraryStats: { type: 'LibraryStats', resolve: libraryStats },
  },
  mutation: {
    createLibrary: { type: 'Library', resolve: createLibrary },
    updateLibrary: { type: 'Library', resolve: updateLibrary },
    deleteLibrary: { type: 'DeleteResult', resolve: deleteLibrary },
    borrowBook: { type: 'BookLoan', resolve: borrowBook },
    returnBook: { type: 'BookLoan', resolve: returnBook },
    updateBookLoan: { type: 'BookLoan', resolve: updateBookLoan },
  },
};
