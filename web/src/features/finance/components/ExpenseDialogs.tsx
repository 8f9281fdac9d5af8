// A new expense, and one expense with its deletion.
import { useState } from 'react';
import { DELETE_EXPENSE } from '../api/financeDocuments';
import { Prompt } from '@/ui/components/Prompt';
import { KitButton, KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { enumLabel } from '@tvh/common/naming/textCase';
import { formatDate } from '@tvh/common/dates/formatDate';
import { moneyAmount } from '@tvh/common/money/moneyText';
import { EXPENSE_CATEGORIES, type ExpenseRow } from '../financeRows';
import { useCreateExpense } from '../api/expenses';
import { useServerDelete } from '../api/useServerDelete';
import styles from './FinanceDialogs.module.css';

export function NewExpenseDialog({
  schoolId,
  onClose,
  onCreated,
}: {
  schoolId: string | null;
  onClose(): void;
  onCreated(): void;
}) {
  const recording = useCreateExpense(schoolId);
  const [amount, setAmount] = useState('');
  const [category, setCategory] = useState('OTHER');
  const [payee, setPayee] = useState('');
  const [date, setDate] = useState('');
  const [description, setDescription] = useState('');
  const [invalid, setInvalid] = useState<string | null>(null);
  const error = invalid ?? recording.error;

  async function save() {
    const value = Number(amount);
    if (amount.trim() === '' || !Number.isFinite(value) || value <= 0) {
      setInvalid('Enter a valid amount.');
      return;
    }
    setInvalid(null);
    const saved = await recording.run({
      amount: value,
      category,
      ...(description.trim() ? { description: description.trim() } : {}),
      ...(payee.trim() ? { payee: payee.trim() } : {}),
      ...(date ? { date: `${date}T00:00:00.000Z` } : {}),
    });
    if (saved) onCreated();
  }

  return (
    <KitModal
      title="New Expense"
      onClose={onClose}
      onSave={() => void save()}
      saving={recording.saving}
      saveLabel="Record Expense"
    >
      <KitField label="Amount">
        <KitInput
          type="number"
          min={0}
          step={0.01}
          value={amount}
          onChange={(e) => setAmount(e.target.value)}
        />
      </KitField>
      <KitField label="Category">
        <KitSelect
          options={EXPENSE_CATEGORIES}
          value={category}
          onChange={(e) => setCategory(e.target.value)}
        />
      </KitField>
      <KitField label="Payee (optional)">
        <KitInput value={payee} onChange={(e) => setPayee(e.target.value)} />
      </KitField>
      <KitField label="Date">
        <KitInput type="date" value={date} onChange={(e) => setDate(e.target.value)} />
      </KitField>
      <KitField label="Description (optional)">
        <KitTextArea value={description} onChange={(e) => setDescription(e.target.value)} />
      </KitField>
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
    </KitModal>
  );
}

export function expenseTitle(e: ExpenseRow): string {
  return e.description || enumLabel(e.category || 'OTHER');
}

export function ExpenseDialog({
  expense,
  onClose,
  onDeleted,
  onError,
}: {
  expense: ExpenseRow;
  onClose(): void;
  onDeleted(): void;
  onError(text: string): void;
}) {
  const { asking, setAsking, deleting, remove } = useServerDelete({
    mutation: DELETE_EXPENSE,
    store: 'expenses',
    id: expense.id,
    failText: 'Could not delete the expense.',
    onDeleted,
    onError,
  });

  return (
    <KitModal title={expenseTitle(expense)} onClose={onClose}>
      <dl className={styles.facts}>
        <dt>Amount</dt>
        <dd>{moneyAmount(expense.amount)}</dd>
        <dt>Category</dt>
        <dd>{enumLabel(expense.category || 'OTHER')}</dd>
        <dt>Payee</dt>
        <dd>{expense.payee || '—'}</dd>
        <dt>Date</dt>
        <dd>{expense.date ? formatDate(expense.date) : '—'}</dd>
      </dl>
      <div className={styles.actions}>
        <KitButton kind="danger" disabled={deleting} onClick={() => setAsking(true)}>
          {deleting ? 'Deleting…' : 'Delete'}
        </KitButton>
      </div>
      <Prompt
        show={asking}
        setShow={setAsking}
        header="Delete expense record?"
        text="This cannot be undone."
        onClick={() => void remove()}
      />
    </KitModal>
  );
}
