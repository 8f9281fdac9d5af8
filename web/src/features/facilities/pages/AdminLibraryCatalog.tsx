// The library's catalogue and circulation as the administrator sees them: the local copies of
// the books and loans, with lending and returning made on the server and brought in at once.
import { useApolloClient, useQuery } from '@apollo/client';
import { useEffect, useMemo, useState } from 'react';
import { Link } from 'react-router-dom';
import {
  BORROW_BOOK,
  CREATE_LIBRARY,
  GET_LIBRARY_STATS,
  RETURN_BOOK,
} from '../api/libraryDocuments';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useFetchWhenEmpty } from '@/ui/data/useFetchWhenEmpty';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import {
  figureOnceRead,
  KitButton,
  KitInput,
  KitPage,
  KitTabs,
  KitToolbar,
  labelWithCount,
  useNotify,
  useSchoolId,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { isPending } from '../assetRows';
import { AssetSection } from '../components/AssetSection';
import styles from '../components/AssetForm.module.css';
import { FRESH_READ } from '../components/freshRead';
import { AddBookDialog, BorrowDialog, ReturnDialog, type NewBook } from '../library/LibraryDialogs';
import {
  borrowerOfLoan,
  borrowersOf,
  categoryWords,
  copiesSent,
  dueDateIso,
  isActiveLoan,
  newBookId,
  type BookRow,
  type LoanRow,
} from '../library/libraryRules';
import own from './Library.module.css';

type Tab = 'ALL' | 'ON_LOAN' | 'OVERDUE';
type Dialog =
  | { kind: 'add' }
  | { kind: 'borrow'; book: BookRow }
  | { kind: 'return'; book: BookRow; loan: LoanRow };

export function AdminLibraryCatalog({
  addOnOpen = false,
  now = () => new Date(),
}: {
  addOnOpen?: boolean;
  now?: () => Date;
}) {
  const online = useIsOnline();
  const notify = useNotify();
  const client = useApolloClient();
  const engine = useOptionalSyncEngine();
  const school = useSchoolId('admin');
  const [dialog, setDialog] = useState<Dialog | null>(addOnOpen ? { kind: 'add' } : null);
  // The router keeps this page mounted from the catalogue to its /new route: the add form opens
  // whenever the route asks for it, not only when the page first mounts.
  useEffect(() => {
    if (addOnOpen) setDialog({ kind: 'add' });
  }, [addOnOpen]);
  const [search, setSearch] = useState('');
  const [tab, setTab] = useState<Tab>('ALL');

  const books = useLoadFromDB<BookRow & Record<string, unknown>>({
    store: 'library_books_with_details',
    pageSize: 300,
    orderBy: 'title ASC',
  });
  const loans = useLoadFromDB<LoanRow & Record<string, unknown>>({
    store: 'book_loans_with_details',
    pageSize: 2000,
  });
  const students = useLoadFromDB({ store: 'students', pageSize: 5000 });
  const staff = useLoadFromDB({ store: 'staff', pageSize: 1000 });
  useFetchWhenEmpty('library_books', { school }, books, { enabled: online && !!school });
  const stats = useQuery(GET_LIBRARY_STATS, {
    variables: { schoolId: school ?? '' },
    skip: !online || !school,
    fetchPolicy: 'network-only',
    context: FRESH_READ,
  });
  const { save } = useOfflineSave({ store: 'library_books', reload: books.reload });

  const people = useMemo(
    () => borrowersOf(students.items, staff.items),
    [students.items, staff.items],
  );
  const activeByBook = useMemo(() => {
    const map = new Map<string, LoanRow[]>();
    for (const loan of loans.items) {
      if (!isActiveLoan(loan) || !loan.bookId) continue;
      map.set(loan.bookId, [...(map.get(loan.bookId) ?? []), loan]);
    }
    return map;
  }, [loans.items]);

  const server = online ? (stats.data?.libraryStats ?? null) : null;
  const activeLoans = loans.items.filter(isActiveLoan);
  const booksRead = books.firstReadDone;
  const loansRead = loans.firstReadDone;
  const figures: Array<[string, number, boolean]> = [
    ['Titles', server?.totalTitles ?? books.items.length, !!server || booksRead],
    [
      'Available copies',
      server?.totalAvailableCopies ??
        books.items.reduce((n, b) => n + (Number(b.availableCopies) || 0), 0),
      !!server || booksRead,
    ],
    ['On loan', server?.activeLoans ?? activeLoans.length, !!server || loansRead],
    [
      'Overdue',
      server?.overdueLoans ?? books.items.reduce((n, b) => n + (Number(b.overdueCount) || 0), 0),
      !!server || booksRead,
    ],
  ];

  const needle = search.trim().toLowerCase();
  const matching = books.items.filter(
    (b) =>
      !needle ||
      [b.title, b.author, b.isbn].some((v) =>
        String(v ?? '')
          .toLowerCase()
          .includes(needle),
      ),
  );
  const onLoanBooks = matching.filter((b) => (activeByBook.get(b.id) ?? []).length > 0);
  const overdueBooks = matching.filter((b) =>
    (activeByBook.get(b.id) ?? []).some((l) => l.status === 'OVERDUE'),
  );
  const shown = tab === 'ON_LOAN' ? onLoanBooks : tab === 'OVERDUE' ? overdueBooks : matching;
  const emptyText =
    books.items.length === 0
      ? 'No books in the catalog yet.'
      : !needle && tab === 'ON_LOAN'
        ? 'No books are out on loan.'
        : !needle && tab === 'OVERDUE'
          ? 'No books are overdue.'
          : 'No books match.';

  /** The server made the change: bring the loans in, then read again. */
  async function afterServerChange(text: string) {
    try {
      await engine?.syncOne('book_loans');
    } catch (err) {
      console.warn('[AdminLibraryCatalog] sync after a change failed:', err);
    }
    await Promise.all([loans.reload(), books.reload()]);
    if (online && school) void stats.refetch();
    notify('success', text);
  }

  async function addBook(book: NewBook) {
    const fields = {
      title: book.title.trim(),
      author: book.author.trim(),
      isbn: book.isbn.trim(),
      category: book.category,
      totalCopies: copiesSent(book.copies),
    };
    const saved = await save({
      mutate: () =>
        mutateOrThrow(client, CREATE_LIBRARY, { input: { ...fields, school } }).then((data) => ({
          data,
        })),
      pickRecord: (data) => {
        const made = data.createLibrary as Record<string, unknown> | null;
        return made ? { ...made, school } : null;
      },
      localRecord: { id: newBookId(), ...fields, school, status: 'ACTIVE' },
      successMessage: `${fields.title} added to the catalog`,
    });
    if (saved && online && school) void stats.refetch();
    return saved !== false;
  }

  async function lend(book: BookRow, borrower: { id: string; model: string }, day: string) {
    try {
      await mutateOrThrow(client, BORROW_BOOK, {
        input: { book: book.id, borrower, dueDate: dueDateIso(day) },
      });
    } catch (err) {
      notify(
        'error',
        err instanceof Error && err.message ? err.message : 'Could not record the loan.',
      );
      return false;
    }
    await afterServerChange('Loan recorded');
    return true;
  }

  async function takeBack(loan: LoanRow, conditionOnReturn: string, notes: string) {
    const trimmed = notes.trim();
    try {
      await mutateOrThrow(client, RETURN_BOOK, {
        input: { id: loan.id, conditionOnReturn, ...(trimmed ? { notes: trimmed } : {}) },
      });
    } catch (err) {
      notify(
        'error',
        err instanceof Error && err.message ? err.message : 'Could not record the return.',
      );
      return false;
    }
    await afterServerChange(conditionOnReturn === 'LOST' ? 'Book marked as lost' : 'Book returned');
    return true;
  }

  const loading = !books.firstReadDone && books.items.length === 0;

  return (
    <KitPage
      title="Library"
      hint="Catalog, circulation, and usage"
      actions={
        <>
          {!online ? <span className={styles.warn}>● Offline</span> : null}
          <KitButton onClick={() => setDialog({ kind: 'add' })}>Add book</KitButton>
        </>
      }
    >
      <div className={styles.stack}>
        <div className={own.figures} aria-label="Library figures">
          {figures.map(([label, n, read]) => (
            <div key={label} className={styles.figure}>
              <strong>{figureOnceRead(read, n.toLocaleString('en-NG'))}</strong>
              <span>{label}</span>
            </div>
          ))}
        </div>
        {server?.mostBorrowedBooks?.length ? (
          <AssetSection title="Most borrowed">
            <ul className={styles.rows}>
              {server.mostBorrowedBooks.map((m, i) => (
                <li key={m.book?.id ?? i}>{`${m.book?.title ?? ''} · ${m.borrowCount}×`}</li>
              ))}
            </ul>
          </AssetSection>
        ) : null}
        <KitToolbar>
          <KitInput
            aria-label="Search books"
            placeholder="Search title, author, or ISBN…"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
        </KitToolbar>
        <KitTabs
          tabs={[
            ['ALL', labelWithCount('All', matching.length, booksRead)],
            ['ON_LOAN', labelWithCount('On loan', onLoanBooks.length, booksRead && loansRead)],
            ['OVERDUE', labelWithCount('Overdue', overdueBooks.length, booksRead && loansRead)],
          ]}
          value={tab}
          onChange={setTab}
        />
        {loading ? (
          <p className={styles.note}>Loading…</p>
        ) : books.error ? (
          <p role="alert" className={styles.alert}>
            {books.error}
          </p>
        ) : shown.length === 0 ? (
          <p className={styles.note}>{emptyText}</p>
        ) : (
          <ul className={own.books} aria-label="Books">
            {shown.map((book) => {
              const active = activeByBook.get(book.id) ?? [];
              const available = Number(book.availableCopies) || 0;
              const overdue = Number(book.overdueCount) || 0;
              return (
                <li key={book.id} className={own.book} aria-label={String(book.title ?? '')}>
                  <div className={styles.sectionHead}>
                    <div className={styles.stack}>
                      <Link to={`/admin/assets/library/${book.id}`} className={own.title}>
                        {book.title}
                      </Link>
                      <span className={styles.sub}>
                        {`${book.author || 'Unknown author'} · ${categoryWords(book.category)}`}
                      </span>
                      <span className={styles.chips}>
                        <span>{`${available}/${Number(book.totalCopies) || 0} available`}</span>
                        {overdue > 0 ? (
                          <span className={styles.warn}>{`${overdue} overdue`}</span>
                        ) : null}
                        {isPending(book) ? <span className={styles.warn}>Pending sync</span> : null}
                      </span>
                    </div>
                    <KitButton
                      disabled={!online || available < 1}
                      title={online ? undefined : 'Connect to the internet to lend'}
                      onClick={() => setDialog({ kind: 'borrow', book })}
                    >
                      Borrow
                    </KitButton>
                  </div>
                  {active.length ? (
                    <ul className={styles.rows} aria-label={`Loans of ${book.title}`}>
                      {active.map((loan) => {
                        const who = borrowerOfLoan(loan, people);
                        return (
                          <li key={loan.id} className={own.loan}>
                            <span>
                              {`${who.name} ${who.code} due ${formatDate(loan.dueDate)}`.replace(
                                /\s+/g,
                                ' ',
                              )}
                              {loan.status === 'OVERDUE' ? (
                                <strong className={styles.warn}> Overdue</strong>
                              ) : null}
                            </span>
                            <KitButton
                              kind="ghost"
                              disabled={!online}
                              onClick={() => setDialog({ kind: 'return', book, loan })}
                            >
                              Return
                            </KitButton>
                          </li>
                        );
                      })}
                    </ul>
                  ) : null}
                </li>
              );
            })}
          </ul>
        )}
      </div>
      {dialog?.kind === 'add' ? (
        <AddBookDialog onSave={addBook} onClose={() => setDialog(null)} />
      ) : null}
      {dialog?.kind === 'borrow' ? (
        <BorrowDialog
          title={String(dialog.book.title ?? '')}
          people={people}
          now={now()}
          onSave={({ borrower, dueDate }) =>
            lend(dialog.book, { id: borrower.id, model: borrower.model }, dueDate)
          }
          onClose={() => setDialog(null)}
        />
      ) : null}
      {dialog?.kind === 'return' ? (
        <ReturnDialog
          title={String(dialog.book.title ?? '')}
          borrower={borrowerOfLoan(dialog.loan, people)}
          dateBorrowed={dialog.loan.dateBorrowed}
          dueDate={dialog.loan.dueDate}
          overdue={dialog.loan.status === 'OVERDUE'}
          onSave={({ conditionOnReturn, notes }) => takeBack(dialog.loan, conditionOnReturn, notes)}
          onClose={() => setDialog(null)}
        />
      ) : null}
    </KitPage>
  );
}
