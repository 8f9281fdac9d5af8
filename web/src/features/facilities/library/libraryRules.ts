// How the library reads its books, loans and borrowers, and the checks a book's edit makes.
import { toNoonUtc } from '@tvh/common/dates/utcDays';
import { fullName as personFullName } from '@tvh/common/naming/personName';
import { enumLabel, titleCase } from '@tvh/common/naming/textCase';

export const BOOK_CATEGORIES = [
  'FICTION',
  'NON_FICTION',
  'TEXTBOOK',
  'REFERENCE',
  'PERIODICAL',
  'OTHER',
] as const;

export const LOAN_STATUS_LABELS: Record<string, string> = {
  BORROWED: 'On loan',
  OVERDUE: 'Overdue',
  RETURNED: 'Returned',
  LOST: 'Lost',
};

export const RETURN_CONDITIONS: ReadonlyArray<[string, string]> = [
  ['GOOD', 'Good'],
  ['DAMAGED', 'Damaged'],
  ['LOST', 'Lost (not coming back)'],
];

/** The borrowing time a new loan starts with, in days and in milliseconds. */
export const LOAN_DAYS = 14;
export const LOAN_MS = 1_209_600_000;
export const BORROWER_MATCHES_SHOWN = 8;

export interface BookRow {
  id: string;
  title?: string | null;
  author?: string | null;
  isbn?: string | null;
  category?: string | null;
  publisher?: string | null;
  publicationYear?: number | null;
  totalCopies?: number | null;
  availableCopies?: number | null;
  currentlyOnLoan?: number | null;
  borrowCount?: number | null;
  overdueCount?: number | null;
  status?: string | null;
  isDirty?: unknown;
}

export interface LoanPerson {
  id?: string | null;
  model?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  studentId?: string | null;
}

export interface LoanRow {
  id: string;
  bookId?: string | null;
  book?: { id?: string | null; title?: string | null } | null;
  borrower?: LoanPerson | null;
  dateBorrowed?: string | null;
  dueDate?: string | null;
  dateReturned?: string | null;
  status?: string | null;
}

export interface Borrower {
  id: string;
  model: 'STUDENT' | 'STAFF';
  name: string;
  code: string;
  email: string;
}

/** Administrator's pages: each word capitalised, underscores kept. */
export const categoryWords = (category: unknown) => titleCase(String(category || 'OTHER'));
/** The staff screen: sentence case. */
export const categorySentence = (category: unknown) => enumLabel(String(category || 'OTHER'));

export const isActiveLoan = (loan: Pick<LoanRow, 'status'>) =>
  loan.status === 'BORROWED' || loan.status === 'OVERDUE';

export const loanStatusLabel = (status: unknown) =>
  LOAN_STATUS_LABELS[String(status)] ?? String(status ?? '');

/** Overdue and lost loans are the ones to worry about. */
export const isWarningStatus = (status: unknown) => status === 'OVERDUE' || status === 'LOST';

/** A loan still out whose due day is before today's (by the calendar, not the hour). */
export function isOverdueOn(loan: LoanRow, today: Date): boolean {
  if (loan.status === 'OVERDUE') return true;
  if (loan.status !== 'BORROWED' || !loan.dueDate) return false;
  const due = new Date(loan.dueDate);
  if (Number.isNaN(due.getTime())) return false;
  return due.toISOString().slice(0, 10) < today.toISOString().slice(0, 10);
}

/** A person's first and last name, each word capitalised as the other screens show names. */
export const fullName = (first: unknown, last: unknown) =>
  personFullName({ firstName: first, lastName: last });

type PersonRecord = Record<string, unknown>;

/** The loaded students and staff as people a book can be lent to. */
export function borrowersOf(students: PersonRecord[], staff: PersonRecord[]) {
  const of = (model: Borrower['model'], r: PersonRecord): Borrower => ({
    id: String(r.id),
    model,
    name: fullName(r.firstName, r.lastName),
    code: String((model === 'STUDENT' ? r.studentId : r.email) ?? ''),
    email: String(r.email ?? ''),
  });
  return {
    STUDENT: students.map((r) => of('STUDENT', r)),
    STAFF: staff.map((r) => of('STAFF', r)),
  };
}

/** Every word must occur in the person's name, code or e-mail; at most eight are listed. */
export function matchBorrowers(people: Borrower[], text: string): Borrower[] {
  const words = text.toLowerCase().split(/\s+/).filter(Boolean);
  if (!words.length) return [];
  return people
    .filter((p) => {
      const hay = [p.name, p.code, p.email].map((v) => v.toLowerCase());
      return words.every((w) => hay.some((h) => h.includes(w)));
    })
    .slice(0, BORROWER_MATCHES_SHOWN);
}

export const noMatchText = (model: Borrower['model'], text: string) =>
  `No ${model === 'STUDENT' ? 'student' : 'staff member'} matches "${text.trim()}".`;

/** Who a loan is with: the loaded people first, then the loan's own fields. */
export function borrowerOfLoan(
  loan: LoanRow,
  people: ReturnType<typeof borrowersOf>,
): { name: string; code: string; kind: string } {
  const ref = loan.borrower ?? {};
  const model = String(ref.model ?? '').toUpperCase() === 'STAFF' ? 'STAFF' : 'STUDENT';
  const kind = model === 'STAFF' ? 'Staff' : 'Student';
  const known = people[model].find((p) => p.id === ref.id);
  if (known) return { name: known.name || 'Unknown borrower', code: known.code, kind };
  const name = fullName(ref.firstName, ref.lastName);
  return { name: name || 'Unknown borrower', code: String(ref.studentId ?? ''), kind };
}

/** The first due date offered: the given number of days after today, as a date field's value. */
export function dueDateAfter(now: Date, days = LOAN_DAYS): string {
  const at = new Date(now.getTime() + days * 86_400_000);
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}

/**
 * A chosen due day sent as an ISO time: that day at noon UTC, so the day reads the same in every
 * time zone (local midnight west of Greenwich, or an hour east of it, is another UTC day).
 */
export const dueDateIso = (day: string): string | null => toNoonUtc(day);

/** Copies as sent: a number, 1 when what was typed is no number. */
export function copiesSent(text: string | number): number {
  const n = Number(text);
  return Number.isFinite(n) && String(text).trim() !== '' ? n : 1;
}

export interface BookDraft {
  title: string;
  author: string;
  isbn: string;
  category: string;
  publisher: string;
  year: string;
  copies: string;
}

export function bookDraft(book: BookRow | null): BookDraft {
  const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));
  return {
    title: text(book?.title),
    author: text(book?.author),
    isbn: text(book?.isbn),
    category: text(book?.category) || 'OTHER',
    publisher: text(book?.publisher),
    year: text(book?.publicationYear),
    copies: book ? text(book.totalCopies ?? 1) : '1',
  };
}

/** What stops a book's edit from being saved, in the order the page checks it. */
export function bookDraftProblem(draft: BookDraft, onLoan: number): string | null {
  if (!draft.title.trim()) return "Enter the book's title.";
  const copies = draft.copies.trim() === '' ? NaN : Number(draft.copies);
  if (!Number.isInteger(copies) || copies < 1) return 'Copies must be a whole number, 1 or more.';
  if (copies < onLoan)
    return `${onLoan} copies are out on loan, so there can't be fewer copies than that.`;
  return null;
}

/** The fields of a book's edit as the server takes them. */
export function bookUpdateFields(draft: BookDraft) {
  return {
    title: draft.title.trim(),
    author: draft.author.trim(),
    isbn: draft.isbn.trim(),
    category: draft.category,
    publisher: draft.publisher.trim(),
    publicationYear: draft.year.trim() === '' ? null : Number(draft.year),
    totalCopies: Number(draft.copies),
  };
}

/** A temporary id for a book added on this computer. */
export function newBookId(now = Date.now()): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  return uuid ?? `book_${now}`;
}
