// One book of the library: its figures, details and loans from this computer, edited offline
// first, and deleted only through the server, which knows whether copies are still out.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { useLocation, useNavigate, useParams } from 'react-router-dom';
import { DB } from '@/db';
import { DELETE_LIBRARY, UPDATE_LIBRARY } from '../api/libraryDocuments';
import { useFollowReplacedId } from '@/ui/data/useFollowReplacedId';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { KitButton, KitField, KitInput, KitPage, MissingRecord, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { Spinner } from '@/ui/components/Spinner';
import { AssetSection } from '../components/AssetSection';
import styles from '../components/AssetForm.module.css';
import { BookFields } from '../library/BookFields';
import {
  bookDraft,
  bookDraftProblem,
  bookUpdateFields,
  categoryWords,
  fullName,
  isWarningStatus,
  loanStatusLabel,
  type BookDraft,
  type BookRow,
  type LoanRow,
} from '../library/libraryRules';
import own from './Library.module.css';

const BASE = '/admin/assets/library';

const orDash = (v: unknown) => (v === null || v === undefined || v === '' ? '—' : String(v));

export function LibraryBookPage() {
  const { id = '' } = useParams();
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const online = useIsOnline();
  const notify = useNotify();
  const client = useApolloClient();
  const book = useLoadFromDB<BookRow & Record<string, unknown>>({
    store: 'library_books_with_details',
    id,
    enabled: !!id,
  });
  const loans = useLoadFromDB<LoanRow & Record<string, unknown>>({
    store: 'book_loans_with_details',
    filters: { bookId: id },
    pageSize: 200,
    orderBy: 'date_borrowed DESC',
    enabled: !!id,
  });
  const { reload } = book;
  useFollowReplacedId('library_books', id, (realId) => {
    void reload().then(() =>
      navigate(`${pathname.includes('/edit/') ? `${BASE}/edit` : BASE}/${realId}`, {
        replace: true,
      }),
    );
  });
  const row = book.items[0] ?? null;

  const editing = pathname.includes('/edit/');
  if (!row) {
    const title = editing ? 'Edit book' : 'Book';
    return !book.firstReadDone || book.loading ? (
      <KitPage title={title}>
        <Spinner message="Loading book…" />
      </KitPage>
    ) : (
      <MissingRecord title={title} text="This book could not be found on this device." />
    );
  }
  return (
    <BookView
      key={row.id}
      book={row}
      loans={loans.items}
      startEditing={editing}
      online={online}
      reload={book.reload}
      onDelete={async () => {
        try {
          const answer = await mutateOrThrow(client, DELETE_LIBRARY, { id: row.id });
          if (!answer.deleteLibrary?.success) {
            notify('error', answer.deleteLibrary?.message || 'Could not delete the book.');
            return false;
          }
        } catch (err) {
          notify(
            'error',
            err instanceof Error && err.message ? err.message : 'Could not delete the book.',
          );
          return false;
        }
        // The server has removed it: nothing is queued, the pull would only say the same.
        await DB.removeMany('library_books', [row.id]);
        notify('success', `${row.title} deleted`);
        navigate(BASE);
        return true;
      }}
    />
  );
}

function BookView({
  book,
  loans,
  startEditing,
  online,
  reload,
  onDelete,
}: {
  book: BookRow;
  loans: LoanRow[];
  startEditing: boolean;
  online: boolean;
  reload: () => Promise<void>;
  onDelete: () => Promise<boolean>;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const { save } = useOfflineSave({ store: 'library_books', reload });
  const [editing, setEditing] = useState(startEditing);
  const [draft, setDraft] = useState<BookDraft>(() => bookDraft(book));
  const [saving, setSaving] = useState(false);
  const [asking, setAsking] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const onLoan = Number(book.currentlyOnLoan) || 0;
  const set = (patch: Partial<BookDraft>) => setDraft((d) => ({ ...d, ...patch }));
  const deleteBlock = !online
    ? 'Connect to the internet to delete'
    : onLoan > 0
      ? 'Copies are out on loan. Record their return first.'
      : undefined;

  async function saveEdit() {
    const problem = bookDraftProblem(draft, onLoan);
    if (problem) {
      notify('error', problem);
      return;
    }
    const fields = bookUpdateFields(draft);
    setSaving(true);
    const saved = await save({
      mutate: () =>
        mutateOrThrow(client, UPDATE_LIBRARY, { input: { id: book.id, ...fields } }).then(
          (data) => ({ data }),
        ),
      pickRecord: (data) => {
        const made = data.updateLibrary as Record<string, unknown> | null;
        return made ? { ...made, ...fields, id: book.id, school: made.school } : null;
      },
      localRecord: { id: book.id, ...fields },
      successMessage: 'Book updated',
    });
    setSaving(false);
    if (saved) setEditing(false);
  }

  const figures: Array<[string, number]> = [
    ['Copies', Number(book.totalCopies) || 0],
    ['Available', Number(book.availableCopies) || 0],
    ['On loan', onLoan],
    ['Overdue', Number(book.overdueCount) || 0],
    ['Times borrowed', Number(book.borrowCount) || 0],
  ];

  return (
    <KitPage
      title={String(book.title ?? '')}
      hint={`${book.author || 'Unknown author'} · ${categoryWords(book.category)}`}
      actions={
        <>
          <KitButton kind="ghost" disabled={editing} onClick={() => setEditing(true)}>
            Edit
          </KitButton>
          {asking ? (
            <>
              <KitButton
                kind="danger"
                busy={deleting}
                onClick={async () => {
                  setDeleting(true);
                  const done = await onDelete();
                  if (!done) setDeleting(false);
                }}
                busyLabel="Deleting…"
              >
                Yes, delete this book
              </KitButton>
              <KitButton kind="ghost" disabled={deleting} onClick={() => setAsking(false)}>
                Cancel
              </KitButton>
            </>
          ) : (
            <KitButton
              kind="danger"
              disabled={!!deleteBlock}
              title={deleteBlock}
              onClick={() => setAsking(true)}
            >
              Delete
            </KitButton>
          )}
        </>
      }
    >
      <div className={styles.stack}>
        <div className={own.figures} aria-label="Book figures">
          {figures.map(([label, n]) => (
            <div key={label} className={styles.figure}>
              <strong>{n}</strong>
              <span>{label}</span>
            </div>
          ))}
        </div>
        <AssetSection title="Details">
          {editing ? (
            <div className={own.edit}>
              <BookFields value={draft} onChange={set}>
                <KitField label="Publisher">
                  <KitInput
                    value={draft.publisher}
                    onChange={(e) => set({ publisher: e.target.value })}
                  />
                </KitField>
                <KitField label="Year">
                  <KitInput
                    type="number"
                    value={draft.year}
                    onChange={(e) => set({ year: e.target.value })}
                  />
                </KitField>
              </BookFields>
              <div className={styles.chips}>
                <KitButton
                  kind="ghost"
                  onClick={() => {
                    setDraft(bookDraft(book));
                    setEditing(false);
                  }}
                >
                  Cancel
                </KitButton>
                <KitButton busy={saving} onClick={() => void saveEdit()} busyLabel="Saving…">
                  Save changes
                </KitButton>
              </div>
            </div>
          ) : (
            <dl className={styles.facts}>
              <dt>Author</dt>
              <dd>{orDash(book.author)}</dd>
              <dt>ISBN</dt>
              <dd>{orDash(book.isbn)}</dd>
              <dt>Category</dt>
              <dd>{categoryWords(book.category)}</dd>
              <dt>Publisher</dt>
              <dd>{orDash(book.publisher)}</dd>
              <dt>Year</dt>
              <dd>{orDash(book.publicationYear)}</dd>
              <dt>Status</dt>
              <dd>{orDash(book.status)}</dd>
            </dl>
          )}
        </AssetSection>
        <AssetSection title={`Loans (${loans.length})`}>
          {loans.length === 0 ? (
            <p className={styles.note}>This book hasn&apos;t been borrowed yet.</p>
          ) : (
            <ul className={styles.rows} aria-label="Loans">
              {loans.map((loan) => {
                const name = fullName(loan.borrower?.firstName, loan.borrower?.lastName);
                return (
                  <li key={loan.id}>
                    <span className={styles.sectionHead}>
                      <strong>{name || 'Unknown borrower'}</strong>
                      <span className={isWarningStatus(loan.status) ? styles.warn : styles.sub}>
                        {loanStatusLabel(loan.status)}
                      </span>
                    </span>
                    <span className={styles.sub}>
                      {`Borrowed ${formatDate(loan.dateBorrowed)} · due ${formatDate(loan.dueDate)}${
                        loan.dateReturned ? ` · returned ${formatDate(loan.dateReturned)}` : ''
                      }`}
                    </span>
                  </li>
                );
              })}
            </ul>
          )}
        </AssetSection>
      </div>
    </KitPage>
  );
}
