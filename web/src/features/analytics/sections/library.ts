// The library's stock as it stands and the loans made in the chosen period.
import {
  best,
  capitalizeWords,
  chart,
  countedPeopleByRef,
  dateFilter,
  detailTable,
  finalizeSection,
  formatCount,
  labelCounts,
  MISSING,
  notDeleted,
  selectOne,
  selectRows,
  sentenceLabel,
  STUDENT_ROUTE,
  tile,
  toNumber,
  type AnalyticsContext,
  type AnalyticsSection,
} from '../engine';

interface BookRow {
  bookId: string;
  title: unknown;
  author: unknown;
  loans: unknown;
}

interface BorrowerRow {
  personId: string;
  model: unknown;
  firstName: unknown;
  lastName: unknown;
  /** 1 when a student or a staff member has the id. */
  found: unknown;
  loans: unknown;
}

const present = (v: unknown) => v !== null && v !== undefined && v !== '';
const text = (v: unknown) => (present(v) ? String(v) : '');
const bookRoute = (id: string) => `/admin/assets/library/${id}`;
const studentOnly = (b: BorrowerRow) =>
  String(b.model) === 'STUDENT' ? { to: STUDENT_ROUTE(b.personId) } : {};

export async function loadLibrary(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const borrowed = dateFilter(context, 'l.date_borrowed');
  const loans = `FROM book_loans l WHERE l.school_id = ? AND ${notDeleted('l')}${borrowed.sql}`;
  const params = [school, ...borrowed.params];
  const loanStatus = `UPPER(COALESCE(l.status, ''))`;
  const notReturned = `COALESCE(l.date_returned, '') = ''`;

  const [stock, totals, books, borrowers, categories] = await Promise.all([
    selectOne<{ titles: unknown; copies: unknown }>(
      context,
      `SELECT COUNT(*) AS titles, SUM(b.total_copies) AS copies
       FROM library_books b WHERE b.school_id = ? AND ${notDeleted('b')}`,
      [school],
    ),
    // Overdue is judged on the database's own UTC date, and only for loans still marked
    // BORROWED: a loan the library already marked OVERDUE is left to the library's screens.
    selectOne<{
      loans: unknown;
      returned: unknown;
      onLoan: unknown;
      overdue: unknown;
      damaged: unknown;
    }>(
      context,
      `SELECT COUNT(*) AS loans,
         SUM(CASE WHEN NOT ${notReturned} OR ${loanStatus} = 'RETURNED' THEN 1 ELSE 0 END)
           AS returned,
         SUM(CASE WHEN ${loanStatus} = 'BORROWED' AND ${notReturned} THEN 1 ELSE 0 END) AS onLoan,
         SUM(CASE WHEN ${loanStatus} = 'BORROWED' AND ${notReturned}
           AND COALESCE(l.due_date, '') <> '' AND substr(l.due_date, 1, 10) < date('now')
           THEN 1 ELSE 0 END) AS overdue,
         SUM(CASE WHEN UPPER(COALESCE(l.condition_on_return, '')) IN ('DAMAGED', 'LOST')
           THEN 1 ELSE 0 END) AS damaged
       ${loans}`,
      params,
    ),
    selectRows<BookRow>(
      context,
      `SELECT b.id AS bookId, b.title AS title, b.author AS author, COUNT(*) AS loans
       FROM book_loans l JOIN library_books b ON b.id = l.book_id AND ${notDeleted('b')}
       WHERE l.school_id = ? AND ${notDeleted('l')}${borrowed.sql}
       GROUP BY b.id ORDER BY loans DESC, b.title LIMIT 100`,
      params,
    ),
    // A borrower is a student when a student has the id, else whoever on the staff has it.
    selectRows<BorrowerRow>(
      context,
      `${countedPeopleByRef('l.borrower', loans, 'loans')} LIMIT 100`,
      params,
    ),
    selectRows<{ label: unknown; count: unknown }>(
      context,
      `SELECT CASE WHEN COALESCE(TRIM(b.category), '') = '' THEN 'Not set'
           ELSE UPPER(TRIM(b.category)) END AS label, COUNT(*) AS count
       FROM library_books b WHERE b.school_id = ? AND ${notDeleted('b')}
       GROUP BY label ORDER BY count DESC, label`,
      [school],
    ),
  ]);

  const named = borrowers
    .filter((b) => toNumber(b.found) === 1)
    .map((b) => ({ ...b, name: capitalizeWords(`${text(b.firstName)} ${text(b.lastName)}`) }));
  const overdue = toNumber(totals.overdue);
  const damaged = toNumber(totals.damaged);
  const loansValue = (n: unknown) => `${formatCount(n)} loans`;

  return finalizeSection({
    key: 'library',
    title: 'Library',
    route: '/admin/assets/library',
    routeLabel: 'Open library',
    tiles: [
      tile('Book titles', formatCount(stock.titles), {
        hint: `${formatCount(stock.copies)} copies`,
      }),
      tile('Loans', formatCount(totals.loans), { detail: 'books' }),
      tile('Returned', formatCount(totals.returned)),
      tile('Still out', formatCount(totals.onLoan)),
      tile('Overdue', formatCount(overdue), { ...(overdue > 0 && { tone: 'red' }) }),
      tile('Returned damaged or lost', formatCount(damaged), {
        ...(damaged > 0 && { tone: 'amber' }),
      }),
      tile('Borrowers', formatCount(named.length), { detail: 'borrowers' }),
    ],
    bests: [
      books.length > 0 &&
        best('Most borrowed book', text(books[0].title), loansValue(books[0].loans), {
          to: bookRoute(books[0].bookId),
        }),
      named.length > 0 &&
        best('Top borrower', named[0].name, loansValue(named[0].loans), studentOnly(named[0])),
    ],
    charts: [chart('doughnut', 'Titles by category', labelCounts(categories))],
    details: {
      books: detailTable(
        'Most borrowed books',
        [
          { key: 'book', label: 'Book' },
          { key: 'author', label: 'Author' },
          { key: 'loans', label: 'Loans', align: 'right' },
        ],
        books.map((b) => ({
          book: present(b.title) ? String(b.title) : MISSING,
          author: present(b.author) ? String(b.author) : MISSING,
          loans: formatCount(b.loans),
          to: bookRoute(b.bookId),
        })),
      ),
      borrowers: detailTable(
        'Borrowers',
        [
          { key: 'borrower', label: 'Borrower' },
          { key: 'kind', label: 'Kind' },
          { key: 'loans', label: 'Loans', align: 'right' },
        ],
        named.map((b) => ({
          borrower: b.name,
          kind: sentenceLabel(b.model),
          loans: formatCount(b.loans),
          ...studentOnly(b),
        })),
      ),
    },
  });
}
