// The administrator's library dialogs: adding a book, lending a copy and taking one back.
import { useState } from 'react';
import { KitButton, KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import styles from '../components/AssetForm.module.css';
import { BookFields, type BookFieldValues } from './BookFields';
import {
  dueDateAfter,
  matchBorrowers,
  noMatchText,
  RETURN_CONDITIONS,
  type Borrower,
  type borrowersOf,
} from './libraryRules';

export type NewBook = BookFieldValues;

export function AddBookDialog({
  onSave,
  onClose,
}: {
  onSave: (book: NewBook) => Promise<boolean>;
  onClose: () => void;
}) {
  const [book, setBook] = useState<NewBook>({
    title: '',
    author: '',
    isbn: '',
    category: 'OTHER',
    copies: '1',
  });
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<NewBook>) => setBook((b) => ({ ...b, ...patch }));
  const save = async () => {
    setSaving(true);
    const done = await onSave(book);
    setSaving(false);
    if (done) onClose();
  };
  return (
    <KitModal
      title="Add a book"
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel="Add book"
      savingLabel="Adding…"
      canSave={book.title.trim() !== ''}
    >
      <BookFields value={book} onChange={set} />
    </KitModal>
  );
}

export interface LoanRequest {
  borrower: Borrower;
  dueDate: string;
}

export function BorrowDialog({
  title,
  people,
  now,
  onSave,
  onClose,
}: {
  title: string;
  people: ReturnType<typeof borrowersOf>;
  now: Date;
  onSave: (loan: LoanRequest) => Promise<boolean>;
  onClose: () => void;
}) {
  const [model, setModel] = useState<Borrower['model']>('STUDENT');
  const [search, setSearch] = useState('');
  const [chosen, setChosen] = useState<Borrower | null>(null);
  const [dueDate, setDueDate] = useState(() => dueDateAfter(now));
  const [saving, setSaving] = useState(false);
  const kind = model === 'STUDENT' ? 'student' : 'staff member';
  const matches = matchBorrowers(people[model], search);
  const save = async () => {
    if (!chosen) return;
    setSaving(true);
    const done = await onSave({ borrower: chosen, dueDate });
    setSaving(false);
    if (done) onClose();
  };
  return (
    <KitModal
      title={`Borrow "${title}"`}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel="Confirm loan"
      canSave={!!chosen && dueDate !== ''}
    >
      <div className={styles.stack}>
        <KitField label="Borrower type">
          <KitSelect
            options={[
              ['STUDENT', 'Student'],
              ['STAFF', 'Staff'],
            ]}
            value={model}
            onChange={(e) => {
              setModel(e.target.value as Borrower['model']);
              setChosen(null);
              setSearch('');
            }}
          />
        </KitField>
        {chosen ? (
          <div className={styles.sectionHead} role="group" aria-label="Borrower">
            <span>
              <strong>{chosen.name}</strong> <span className={styles.sub}>{chosen.code}</span>
            </span>
            <KitButton kind="ghost" onClick={() => setChosen(null)}>
              Change
            </KitButton>
          </div>
        ) : (
          <KitField label="Borrower">
            <KitInput
              placeholder={`Search a ${kind} by name or ID…`}
              value={search}
              onChange={(e) => setSearch(e.target.value)}
            />
          </KitField>
        )}
        {!chosen && search.trim() ? (
          matches.length ? (
            <ul className={styles.rows} aria-label="Matching borrowers">
              {matches.map((p) => (
                <li key={p.id}>
                  <KitButton kind="ghost" onClick={() => setChosen(p)}>
                    {p.name} <span className={styles.sub}>{p.code}</span>
                  </KitButton>
                </li>
              ))}
            </ul>
          ) : (
            <p className={styles.note}>{noMatchText(model, search)}</p>
          )
        ) : null}
        <KitField label="Due date">
          <KitInput type="date" value={dueDate} onChange={(e) => setDueDate(e.target.value)} />
        </KitField>
      </div>
    </KitModal>
  );
}

export interface ReturnRequest {
  conditionOnReturn: string;
  notes: string;
}

export function ReturnDialog({
  title,
  borrower,
  dateBorrowed,
  dueDate,
  overdue,
  onSave,
  onClose,
}: {
  title: string;
  borrower: { name: string; code: string; kind: string };
  dateBorrowed: string | null | undefined;
  dueDate: string | null | undefined;
  overdue: boolean;
  onSave: (r: ReturnRequest) => Promise<boolean>;
  onClose: () => void;
}) {
  const [condition, setCondition] = useState('GOOD');
  const [notes, setNotes] = useState('');
  const [saving, setSaving] = useState(false);
  const save = async () => {
    setSaving(true);
    const done = await onSave({ conditionOnReturn: condition, notes });
    setSaving(false);
    if (done) onClose();
  };
  return (
    <KitModal
      title={`Return "${title}"`}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel={condition === 'LOST' ? 'Mark as lost' : 'Confirm return'}
    >
      <div className={styles.stack}>
        <dl className={styles.facts}>
          <dt>Returned by</dt>
          <dd>{[borrower.name, borrower.code, borrower.kind].filter(Boolean).join(' · ')}</dd>
          <dt>Borrowed</dt>
          <dd>{formatDate(dateBorrowed) || '—'}</dd>
          <dt>Due</dt>
          <dd>
            {formatDate(dueDate) || '—'}
            {overdue ? <span className={styles.warn}> Overdue</span> : null}
          </dd>
        </dl>
        <KitField label="Condition">
          <KitSelect
            options={RETURN_CONDITIONS}
            value={condition}
            onChange={(e) => setCondition(e.target.value)}
          />
        </KitField>
        <KitField label="Notes">
          <KitTextArea
            rows={3}
            placeholder="Optional"
            value={notes}
            onChange={(e) => setNotes(e.target.value)}
          />
        </KitField>
      </div>
    </KitModal>
  );
}
