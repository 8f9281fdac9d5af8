// The library staff screen: the catalogue and who has which book, read from and written to the
// server only. Staff never see the administrator's local copies.
import { useQuery, type DocumentNode } from '@apollo/client';
import { Plus } from 'lucide-react';
import { useState } from 'react';
import {
  BORROW_BOOK,
  CREATE_LIBRARY,
  DELETE_LIBRARY,
  LIBRARY_BOOKS,
  LIBRARY_LOANS,
  RETURN_BOOK,
  UPDATE_LIBRARY,
} from '../api/libraryDocuments';
import {
  confirmDelete,
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitModal,
  KitPage,
  KitSelect,
  KitTable,
  KitTabs,
  KitTextArea,
  KitToolbar,
  PersonPicker,
  useSchoolId,
  type KitColumn,
  type PickedPerson,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import type { StaffRole } from '@/ui/permissions';
import type { LibraryBooksAnswer } from '@/sync/answers.generated';
import styles from '../components/AssetForm.module.css';
import { FRESH_READ } from '../components/freshRead';
import { BookFields, type BookFieldValues } from '../library/BookFields';
import {
  categorySentence,
  copiesSent,
  dueDateIso,
  fullName,
  LOAN_MS,
  RETURN_CONDITIONS,
  type LoanRow,
} from '../library/libraryRules';

const HINT = 'The catalog and who has which book. Needs an internet connection.';

type Tab = 'BOOKS' | 'ON_LOAN' | 'OVERDUE';

type StaffBook = LibraryBooksAnswer['libraries']['items'][number];

/** Sends one change and tells whether the server took it. */
function useLibraryChange() {
  const send = useToastedMutation();
  return async (mutation: DocumentNode, variables: Record<string, unknown>, done: string) =>
    (await send(mutation, variables, done)) !== null;
}

export function LibraryScreen({
  role,
  now = () => new Date(),
}: {
  role: StaffRole;
  now?: () => Date;
}) {
  const school = useSchoolId(role === 'teacher' ? 'teacher' : 'non-teaching-staff');
  const [tab, setTab] = useState<Tab>('BOOKS');
  return (
    <KitPage title="Library" hint={HINT}>
      <div className={styles.stack}>
        <KitTabs
          tabs={[
            ['BOOKS', 'Books'],
            ['ON_LOAN', 'On loan'],
            ['OVERDUE', 'Overdue'],
          ]}
          value={tab}
          onChange={setTab}
        />
        {tab === 'BOOKS' ? (
          <BookList school={school} now={now} />
        ) : (
          <LoanList school={school} overdue={tab === 'OVERDUE'} />
        )}
      </div>
    </KitPage>
  );
}

function BookList({ school, now }: { school: string | null; now: () => Date }) {
  const change = useLibraryChange();
  const [search, setSearch] = useState('');
  const [editing, setEditing] = useState<{ book: StaffBook | null } | null>(null);
  const [lending, setLending] = useState<StaffBook | null>(null);
  const list = useQuery(LIBRARY_BOOKS, {
    variables: { input: { school, search: search.trim(), limit: 200 } },
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });
  const after = (sent: boolean) => {
    if (sent) void list.refetch();
    return sent;
  };

  const remove = async (b: StaffBook) => {
    if (!(await confirmDelete(`Delete "${b.title}" from the catalog?`))) return;
    after(await change(DELETE_LIBRARY, { id: b.id }, 'Book deleted'));
  };

  const columns: KitColumn<StaffBook>[] = [
    {
      head: 'Book',
      cell: (b) => (
        <div className={styles.stack}>
          <strong>{b.title}</strong>
          <span className={styles.sub}>{[b.author, b.isbn].filter(Boolean).join(' · ')}</span>
        </div>
      ),
    },
    { head: 'Category', cell: (b) => categorySentence(b.category) },
    {
      head: 'Copies',
      cell: (b) => {
        const available = Number(b.availableCopies) || 0;
        return (
          <KitBadge tone={available > 0 ? 'ok' : 'bad'}>
            {`${available} of ${Number(b.totalCopies) || 0} in`}
          </KitBadge>
        );
      },
    },
    {
      head: '',
      cell: (b) => (
        <div className={styles.chips} role="group" aria-label={`Actions for ${b.title}`}>
          {(Number(b.availableCopies) || 0) > 0 ? (
            <KitButton kind="ghost" onClick={() => setLending(b)}>
              Lend
            </KitButton>
          ) : null}
          <KitButton kind="ghost" onClick={() => setEditing({ book: b })}>
            Edit
          </KitButton>
          <KitButton kind="ghost" onClick={() => void remove(b)}>
            Delete
          </KitButton>
        </div>
      ),
    },
  ];

  return (
    <>
      <KitToolbar>
        <KitField label="Search">
          <KitInput
            placeholder="Title, author or ISBN"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
        </KitField>
        <KitButton onClick={() => setEditing({ book: null })}>
          <Plus size={16} aria-hidden /> Add a book
        </KitButton>
      </KitToolbar>
      <KitTable
        columns={columns}
        rows={list.data?.libraries.items ?? []}
        rowKey={(b) => b.id}
        state={{ loading: list.loading, error: list.error }}
        empty="No books in the catalog."
      />
      {editing ? (
        <StaffBookDialog
          book={editing.book}
          onClose={() => setEditing(null)}
          onSave={async (draft) => {
            const fields = {
              title: draft.title.trim(),
              author: draft.author.trim(),
              isbn: draft.isbn.trim(),
              category: draft.category,
              totalCopies: copiesSent(draft.copies),
            };
            const id = editing.book?.id;
            return after(
              id
                ? await change(UPDATE_LIBRARY, { input: { id, ...fields } }, 'Book updated')
                : await change(CREATE_LIBRARY, { input: { school, ...fields } }, 'Book added'),
            );
          }}
        />
      ) : null}
      {lending ? (
        <LendDialog
          book={lending}
          now={now}
          onClose={() => setLending(null)}
          onSave={async (person, due) =>
            after(
              await change(
                BORROW_BOOK,
                {
                  input: {
                    book: lending.id,
                    borrower: { id: person.id, model: person.kind },
                    dueDate: due,
                  },
                },
                'Book lent',
              ),
            )
          }
        />
      ) : null}
    </>
  );
}

function StaffBookDialog({
  book,
  onSave,
  onClose,
}: {
  book: StaffBook | null;
  onSave: (draft: BookFieldValues) => Promise<boolean>;
  onClose: () => void;
}) {
  const [draft, setDraft] = useState<BookFieldValues>({
    title: book?.title ?? '',
    author: book?.author ?? '',
    isbn: book?.isbn ?? '',
    category: book?.category || 'OTHER',
    copies: String(book?.totalCopies ?? 1),
  });
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<BookFieldValues>) => setDraft((d) => ({ ...d, ...patch }));
  return (
    <KitModal
      title={book ? 'Edit book' : 'Add a book'}
      onClose={onClose}
      saving={saving}
      canSave={draft.title.trim() !== ''}
      onSave={async () => {
        setSaving(true);
        const done = await onSave(draft);
        setSaving(false);
        if (done) onClose();
      }}
    >
      <BookFields
        value={draft}
        onChange={set}
        titleLabel="Title"
        categoryLabel={categorySentence}
      />
    </KitModal>
  );
}

/** A date field's value for a time: its local calendar day. */
function dayOf(at: Date): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}

function LendDialog({
  book,
  now,
  onSave,
  onClose,
}: {
  book: StaffBook;
  now: () => Date;
  onSave: (person: PickedPerson, dueIso: string) => Promise<boolean>;
  onClose: () => void;
}) {
  const [person, setPerson] = useState<PickedPerson | null>(null);
  const [due, setDue] = useState(() => dayOf(new Date(now().getTime() + LOAN_MS)));
  const [saving, setSaving] = useState(false);
  return (
    <KitModal
      title={`Lend "${book.title}"`}
      onClose={onClose}
      saving={saving}
      saveLabel="Lend"
      canSave={!!person && due !== ''}
      onSave={async () => {
        if (!person) return;
        const dueIso = dueDateIso(due);
        if (!dueIso) return;
        setSaving(true);
        const done = await onSave(person, dueIso);
        setSaving(false);
        if (done) onClose();
      }}
    >
      <div className={styles.stack}>
        <PersonPicker label="Borrower" value={person} onChange={setPerson} />
        <KitField label="Due back">
          <KitInput type="date" value={due} onChange={(e) => setDue(e.target.value)} />
        </KitField>
      </div>
    </KitModal>
  );
}

interface StaffLoan extends LoanRow {
  book?: { id?: string | null; title?: string | null } | null;
}

function LoanList({ school, overdue }: { school: string | null; overdue: boolean }) {
  const change = useLibraryChange();
  const [returning, setReturning] = useState<StaffLoan | null>(null);
  const list = useQuery(LIBRARY_LOANS, {
    variables: {
      input: overdue
        ? { school, overdueOnly: true, limit: 300 }
        : { school, status: 'BORROWED', limit: 300 },
    },
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    context: FRESH_READ,
  });

  const columns: KitColumn<StaffLoan>[] = [
    { head: 'Book', cell: (l) => <strong>{l.book?.title ?? '—'}</strong> },
    {
      head: 'Borrower',
      cell: (l) => (
        <div className={styles.stack}>
          <span>{personName(l)}</span>
          <span className={styles.sub}>
            {String(l.borrower?.model ?? '').toUpperCase() === 'STAFF' ? 'Staff' : 'Student'}
          </span>
        </div>
      ),
    },
    { head: 'Borrowed', cell: (l) => formatDate(l.dateBorrowed) || '—' },
    {
      head: 'Due',
      cell: (l) => (
        <KitBadge tone={l.status === 'OVERDUE' ? 'bad' : 'muted'}>
          {formatDate(l.dueDate) || '—'}
        </KitBadge>
      ),
    },
    {
      head: '',
      cell: (l) => (
        <KitButton kind="ghost" onClick={() => setReturning(l)}>
          Return
        </KitButton>
      ),
    },
  ];

  return (
    <>
      <KitTable
        columns={columns}
        rows={list.data?.bookLoans?.items ?? []}
        rowKey={(l) => l.id}
        state={{ loading: list.loading, error: list.error }}
        empty={overdue ? 'Nothing is overdue.' : 'No books are out.'}
      />
      {returning ? (
        <StaffReturnDialog
          loan={returning}
          onClose={() => setReturning(null)}
          onSave={async (conditionOnReturn, notes) => {
            const sent = await change(
              RETURN_BOOK,
              {
                input: {
                  id: returning.id,
                  conditionOnReturn,
                  ...(notes.trim() ? { notes: notes.trim() } : {}),
                },
              },
              'Book returned',
            );
            if (sent) void list.refetch();
            return sent;
          }}
        />
      ) : null}
    </>
  );
}

const personName = (l: StaffLoan) =>
  fullName(l.borrower?.firstName, l.borrower?.lastName) || 'Unknown borrower';

function StaffReturnDialog({
  loan,
  onSave,
  onClose,
}: {
  loan: StaffLoan;
  onSave: (condition: string, notes: string) => Promise<boolean>;
  onClose: () => void;
}) {
  const [condition, setCondition] = useState('GOOD');
  const [notes, setNotes] = useState('');
  const [saving, setSaving] = useState(false);
  return (
    <KitModal
      title={`Return "${loan.book?.title || 'book'}"`}
      onClose={onClose}
      saving={saving}
      saveLabel="Return"
      onSave={async () => {
        setSaving(true);
        const done = await onSave(condition, notes);
        setSaving(false);
        if (done) onClose();
      }}
    >
      <div className={styles.stack}>
        <p className={styles.note}>
          {`Borrowed by ${personName(loan)} on ${formatDate(loan.dateBorrowed)}, due ${formatDate(
            loan.dueDate,
          )}.`}
        </p>
        <KitField label="Condition">
          <KitSelect
            options={RETURN_CONDITIONS}
            value={condition}
            onChange={(e) => setCondition(e.target.value)}
          />
        </KitField>
        <KitField label="Notes">
          <KitTextArea rows={3} value={notes} onChange={(e) => setNotes(e.target.value)} />
        </KitField>
      </div>
    </KitModal>
  );
}
