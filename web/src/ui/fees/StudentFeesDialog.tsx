// One student's own fee lines for one term. Saving sets the student apart from the term's fee
// structure; resetting puts them back on it. Both happen on the server.
import { useApolloClient } from '@apollo/client';
import { Trash2 } from 'lucide-react';
import { useState } from 'react';
import {
  RESET_STUDENT_TERM_FEES,
  SET_STUDENT_TERM_FEES,
} from '../../sync/operations/financeDocuments';
import { mutateOrThrow } from '../data/serverCall';
import { serverErrorText } from '../data/serverErrorText';
import { KitButton, KitField, KitInput, KitModal } from '../kit';
import { naira } from '@tvh/common/money/moneyText';
import {
  checkedItems,
  linesTotal,
  type BillItem,
  type FeeLineDraft,
} from '@tvh/common/money/studentFeeLines';
import styles from './StudentFeesDialog.module.css';

export interface StudentFeesBill {
  invoiceId: string | null;
  items: readonly BillItem[];
  amountPaid: number;
  adjusted: boolean;
  note: string | null;
}

/** A bill as the server answers it (its lines' parts may be null), for the dialog. */
export function studentFeesBill(bill: {
  invoiceId: string | null;
  items: readonly { description?: string | null; amount?: number | null }[];
  amountPaid: number;
  adjusted: boolean;
  note?: string | null;
}): StudentFeesBill {
  return {
    invoiceId: bill.invoiceId,
    items: bill.items.map((i) => ({ description: i.description ?? '', amount: i.amount ?? 0 })),
    amountPaid: bill.amountPaid,
    adjusted: bill.adjusted,
    note: bill.note ?? null,
  };
}

export type StudentFeesSaved = 'saved' | 'reset';

export interface StudentFeesDialogProps {
  student: { id: string; name: string };
  termId: string;
  termLabel: string;
  bill: StudentFeesBill | null;
  onClose(): void;
  onSaved(kind: StudentFeesSaved): void;
  /** Offered for an existing bill when the host can record payments. */
  onRecordPayment?: () => void;
}

const draftsOf = (items: readonly BillItem[]): FeeLineDraft[] =>
  items.length
    ? items.map((i) => ({ description: i.description, amount: String(i.amount) }))
    : [{ description: '', amount: '' }];

export function StudentFeesDialog({
  student,
  termId,
  termLabel,
  bill,
  onClose,
  onSaved,
  onRecordPayment,
}: StudentFeesDialogProps) {
  const client = useApolloClient();
  const [lines, setLines] = useState<FeeLineDraft[]>(() => draftsOf(bill?.items ?? []));
  const [note, setNote] = useState(bill?.note ?? '');
  const [busy, setBusy] = useState<'save' | 'reset' | null>(null);
  const [error, setError] = useState<string | null>(null);
  const paid = bill?.amountPaid ?? 0;
  const total = linesTotal(lines);

  const setLine = (index: number, patch: Partial<FeeLineDraft>) =>
    setLines((all) => all.map((l, i) => (i === index ? { ...l, ...patch } : l)));

  async function save() {
    const checked = checkedItems(lines);
    if ('error' in checked) {
      setError(checked.error);
      return;
    }
    setBusy('save');
    setError(null);
    try {
      await mutateOrThrow(client, SET_STUDENT_TERM_FEES, {
        input: {
          student: student.id,
          term: termId,
          items: checked.items,
          note: note.trim() || null,
        },
      });
      onSaved('saved');
    } catch (err) {
      setError(serverErrorText(err, 'Could not save these fees.'));
      setBusy(null);
    }
  }

  async function reset() {
    if (!bill?.invoiceId) return;
    setBusy('reset');
    setError(null);
    try {
      await mutateOrThrow(client, RESET_STUDENT_TERM_FEES, { invoice: bill.invoiceId });
      onSaved('reset');
    } catch (err) {
      setError(serverErrorText(err, 'Could not reset these fees.'));
      setBusy(null);
    }
  }

  return (
    <KitModal
      title={student.name}
      onClose={onClose}
      onSave={() => void save()}
      saving={busy === 'save'}
      canSave={busy === null}
      saveLabel="Save fees"
    >
      <p className={styles.lead}>
        {`Fees for ${termLabel}.`}
        {bill?.adjusted
          ? " This student's fees were adjusted by hand, so the term's fee structure no longer changes them."
          : " Changing them here sets this student apart from the term's default."}
      </p>
      <div className={styles.lines}>
        {lines.map((line, index) => (
          <div key={index} className={styles.line}>
            <KitInput
              aria-label="What it is for"
              placeholder="What it is for (e.g. Tuition)"
              value={line.description}
              onChange={(e) => setLine(index, { description: e.target.value })}
            />
            <KitInput
              aria-label="Amount"
              type="number"
              min={0}
              step={0.01}
              placeholder="0"
              className={styles.amount}
              value={line.amount}
              onChange={(e) => setLine(index, { amount: e.target.value })}
            />
            <button
              type="button"
              className={styles.remove}
              title="Remove this line"
              aria-label="Remove this line"
              onClick={() => setLines((all) => all.filter((_, i) => i !== index))}
            >
              <Trash2 size={16} aria-hidden />
            </button>
          </div>
        ))}
        <KitButton
          kind="ghost"
          onClick={() => setLines((all) => [...all, { description: '', amount: '' }])}
        >
          Add a line
        </KitButton>
      </div>
      <KitField label="Note (parents see this)">
        <KitInput
          placeholder="e.g. Staff child discount"
          value={note}
          onChange={(e) => setNote(e.target.value)}
        />
      </KitField>
      <dl className={styles.figures}>
        <dt>Total</dt>
        <dd>{naira(total)}</dd>
        <dt>Paid so far</dt>
        <dd>{naira(paid)}</dd>
        <dt>Balance</dt>
        <dd>{naira(total - paid)}</dd>
      </dl>
      {total < paid ? (
        <p className={styles.credit}>
          {`This is less than the ${naira(paid)} already paid. The difference shows as a credit on this bill.`}
        </p>
      ) : null}
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
      {bill?.invoiceId ? (
        <div className={styles.more}>
          {bill.adjusted ? (
            <KitButton kind="ghost" busy={busy !== null} onClick={() => void reset()}>
              {busy === 'reset' ? 'Resetting…' : 'Reset to the term default'}
            </KitButton>
          ) : null}
          {onRecordPayment ? (
            <KitButton kind="ghost" disabled={busy !== null} onClick={onRecordPayment}>
              Record a payment
            </KitButton>
          ) : null}
        </div>
      ) : null}
    </KitModal>
  );
}
