// A new invoice for other charges, and one invoice with its figures and deletion.
import { Trash2 } from 'lucide-react';
import { useState } from 'react';
import { DELETE_INVOICE } from '../api/financeDocuments';
import { Prompt } from '@/ui/components/Prompt';
import { KitButton, KitField, KitInput, KitModal } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { moneyAmount } from '@tvh/common/money/moneyText';
import { SessionTermPicker } from '@/ui/sessions';
import { LocalStudentPicker, type PickedStudent } from '@/ui/students/LocalStudentPicker';
import { codeLabel } from '@tvh/common/naming/textCase';
import { INVOICE_STATUS_LABELS, studentName, type InvoiceRow } from '../financeRows';
import { useCreateInvoice } from '../api/invoices';
import { useServerDelete } from '../api/useServerDelete';
import styles from './FinanceDialogs.module.css';

interface Line {
  description: string;
  amount: string;
}

/** The lines worth billing: a description and an amount above 0. */
export function keptLines(lines: readonly Line[]) {
  return lines
    .map((l) => ({ description: l.description.trim(), amount: Number(l.amount) }))
    .filter((l) => l.description && Number.isFinite(l.amount) && l.amount > 0);
}

export function NewInvoiceDialog({
  schoolId,
  onClose,
  onCreated,
}: {
  schoolId: string | null;
  onClose(): void;
  onCreated(): void;
}) {
  const creating = useCreateInvoice(schoolId);
  const [student, setStudent] = useState<PickedStudent | null>(null);
  const [lines, setLines] = useState<Line[]>([{ description: '', amount: '' }]);
  const [sessionId, setSessionId] = useState('');
  const [termId, setTermId] = useState('');
  const [dueDate, setDueDate] = useState('');
  const [invalid, setInvalid] = useState<string | null>(null);
  const error = invalid ?? creating.error;
  const total = lines.reduce((s, l) => s + (Number(l.amount) || 0), 0);
  const setLine = (index: number, patch: Partial<Line>) =>
    setLines((all) => all.map((l, i) => (i === index ? { ...l, ...patch } : l)));

  async function create() {
    if (!student) {
      setInvalid('Select a student.');
      return;
    }
    const items = keptLines(lines);
    if (!items.length) {
      setInvalid('Add at least one line item with a description and amount.');
      return;
    }
    setInvalid(null);
    const saved = await creating.run({
      studentId: student.id,
      items,
      sessionId,
      termId,
      dueDate: dueDate ? `${dueDate}T00:00:00.000Z` : '',
    });
    if (saved) onCreated();
  }

  return (
    <KitModal
      title="New Invoice"
      onClose={onClose}
      onSave={() => void create()}
      saving={creating.saving}
      saveLabel="Create Invoice"
      savingLabel="Creating…"
    >
      <LocalStudentPicker value={student} onChange={setStudent} />
      <div className={styles.group}>
        <span className={styles.groupLabel}>Line Items</span>
        {lines.map((line, index) => (
          <div key={index} className={styles.line}>
            <KitInput
              aria-label="Description"
              placeholder="Description"
              value={line.description}
              onChange={(e) => setLine(index, { description: e.target.value })}
            />
            <KitInput
              aria-label="Amount"
              type="number"
              min={0}
              step={0.01}
              placeholder="0.00"
              value={line.amount}
              onChange={(e) => setLine(index, { amount: e.target.value })}
            />
            {lines.length > 1 ? (
              <button
                type="button"
                className={styles.iconButton}
                aria-label="Remove item"
                title="Remove item"
                onClick={() => setLines((all) => all.filter((_, i) => i !== index))}
              >
                <Trash2 size={16} aria-hidden />
              </button>
            ) : null}
          </div>
        ))}
        <div className={styles.lineFoot}>
          <KitButton
            kind="ghost"
            onClick={() => setLines((all) => [...all, { description: '', amount: '' }])}
          >
            Add item
          </KitButton>
          <strong>{`Total: ${moneyAmount(total)}`}</strong>
        </div>
      </div>
      <SessionTermPicker
        sessionId={sessionId}
        termId={termId}
        allowAll
        onChange={(choice) => {
          setSessionId(choice.sessionId);
          setTermId(choice.termId);
        }}
      />
      <KitField label="Due Date (optional)">
        <KitInput type="date" value={dueDate} onChange={(e) => setDueDate(e.target.value)} />
      </KitField>
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
    </KitModal>
  );
}

export function InvoiceDialog({
  invoice,
  onClose,
  onDeleted,
  onRecordPayment,
  onError,
}: {
  invoice: InvoiceRow;
  onClose(): void;
  onDeleted(): void;
  onRecordPayment(): void;
  onError(text: string): void;
}) {
  const { asking, setAsking, deleting, remove } = useServerDelete({
    mutation: DELETE_INVOICE,
    store: 'invoices',
    id: invoice.id,
    failText: 'Could not delete the invoice.',
    onDeleted,
    onError,
  });

  const balance = invoice.balance ?? 0;
  return (
    <KitModal title={studentName(invoice.student)} onClose={onClose}>
      <table className={styles.items}>
        <thead>
          <tr>
            <th>Items</th>
            <th className={styles.num}>Amount</th>
          </tr>
        </thead>
        <tbody>
          {(invoice.items ?? []).map((item, i) => (
            <tr key={i}>
              <td>{item.description}</td>
              <td className={styles.num}>{moneyAmount(item.amount)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <dl className={styles.facts}>
        <dt>Total</dt>
        <dd>{moneyAmount(invoice.totalAmount)}</dd>
        <dt>Paid</dt>
        <dd>{moneyAmount(invoice.amountPaid)}</dd>
        <dt>Balance</dt>
        <dd>{`${moneyAmount(balance)} · ${codeLabel(INVOICE_STATUS_LABELS, invoice.status)}`}</dd>
        {invoice.dueDate ? (
          <>
            <dt>Due</dt>
            <dd>{formatDate(invoice.dueDate)}</dd>
          </>
        ) : null}
      </dl>
      <div className={styles.actions}>
        <KitButton kind="danger" disabled={deleting} onClick={() => setAsking(true)}>
          {deleting ? 'Deleting…' : 'Delete'}
        </KitButton>
        {balance > 0 ? <KitButton onClick={onRecordPayment}>Record Payment</KitButton> : null}
      </div>
      <Prompt
        show={asking}
        setShow={setAsking}
        header="Delete invoice?"
        text="Payments already recorded against it are kept."
        onClick={() => void remove()}
      />
    </KitModal>
  );
}
