// Recording a payment, and one payment's details with the corrections the ledger keeps.
import { useEffect, useState } from 'react';
import { KitButton, KitField, KitInput, KitModal, KitTextArea } from '@/ui/kit';
import { enumLabel, codeLabel } from '@tvh/common/naming/textCase';
import { formatDate } from '@tvh/common/dates/formatDate';
import { RecordHistoryButton } from '@/ui/ledger';
import { moneyAmount } from '@tvh/common/money/moneyText';
import { LocalStudentPicker, type PickedStudent } from '@/ui/students/LocalStudentPicker';
import {
  PAYMENT_METHODS,
  PAYMENT_STATUS_LABELS,
  isReason,
  studentName,
  type PaymentRow,
} from '../financeRows';
import {
  useCorrectPayment,
  useCreatePayment,
  useInvoiceBalance,
  type Correction,
} from '../api/payments';
import { NoFeeTypes } from './NoFeeTypes';
import styles from './FinanceDialogs.module.css';

export const NO_FEE_TYPES =
  'No fee types configured yet — add one under Settings → Fees before recording a payment.';

export interface RecordPaymentDialogProps {
  schoolId: string | null;
  feeTypeNames: readonly string[];
  /** The bill the payment is for; its balance is read from the server first. */
  invoiceId?: string | null;
  student?: PickedStudent | null;
  /** Payments made here are stored locally too, except where the caller holds no finance store. */
  storeLocally?: boolean;
  /** The administrator, who may set the school's fee types from here while it has none. */
  canAddFeeTypes?: boolean;
  onClose(): void;
  onRecorded(): void;
}

export function RecordPaymentDialog({
  schoolId,
  feeTypeNames,
  invoiceId = null,
  student: presetStudent = null,
  storeLocally = true,
  canAddFeeTypes = false,
  onClose,
  onRecorded,
}: RecordPaymentDialogProps) {
  const balance = useInvoiceBalance(invoiceId);
  const recording = useCreatePayment({ schoolId, invoiceId, storeLocally });
  const [student, setStudent] = useState<PickedStudent | null>(presetStudent);
  const [amount, setAmount] = useState('');
  const [type, setType] = useState(feeTypeNames[0] ?? '');
  const [method, setMethod] = useState('CASH');
  const [receipt, setReceipt] = useState('');
  const [invalid, setInvalid] = useState<string | null>(null);
  const noFeeTypes = feeTypeNames.length === 0;
  // Without a fee type the save button stays disabled; why is said beside it, where it is
  // pressed, and not only in the type list above.
  const error = invalid ?? recording.error ?? balance.error ?? (noFeeTypes ? NO_FEE_TYPES : null);

  // The bill's balance prefills the amount once it is read.
  useEffect(() => {
    if (balance.amount !== null) setAmount(String(balance.amount));
  }, [balance.amount]);

  useEffect(() => {
    if (!type && feeTypeNames.length) setType(feeTypeNames[0]);
  }, [feeTypeNames, type]);

  async function save() {
    const value = Number(amount);
    if (!student || amount.trim() === '' || !Number.isFinite(value) || value <= 0) {
      setInvalid('Select a student and enter a valid amount.');
      return;
    }
    if (!type) {
      setInvalid('Select a fee type.');
      return;
    }
    setInvalid(null);
    const saved = await recording.run({
      studentId: student.id,
      amount: value,
      paymentType: type,
      paymentMethod: method,
      receiptNumber: receipt.trim(),
    });
    if (saved) onRecorded();
  }

  if (!balance.read) {
    return (
      <KitModal title="Record Payment" onClose={onClose}>
        <p className={styles.note}>Loading current balance…</p>
      </KitModal>
    );
  }
  return (
    <KitModal
      title="Record Payment"
      onClose={onClose}
      onSave={() => void save()}
      saving={recording.saving}
      canSave={!noFeeTypes}
      saveTitle={noFeeTypes ? NO_FEE_TYPES : undefined}
      saveLabel="Record Payment"
    >
      <LocalStudentPicker value={student} onChange={setStudent} />
      <KitField label="Amount">
        <KitInput
          type="number"
          min={0}
          step={0.01}
          value={amount}
          onChange={(e) => setAmount(e.target.value)}
        />
      </KitField>
      <div className={styles.group} role="group" aria-label="Type">
        <span className={styles.groupLabel}>Type</span>
        {noFeeTypes ? (
          <NoFeeTypes schoolId={schoolId} canAddTypes={canAddFeeTypes} />
        ) : (
          <div className={styles.choices}>
            {feeTypeNames.map((name) => (
              <button
                key={name}
                type="button"
                aria-pressed={type === name}
                className={type === name ? `${styles.choice} ${styles.chosen}` : styles.choice}
                onClick={() => setType(name)}
              >
                {name}
              </button>
            ))}
          </div>
        )}
      </div>
      <div className={styles.group} role="group" aria-label="Method">
        <span className={styles.groupLabel}>Method</span>
        <div className={styles.choices}>
          {PAYMENT_METHODS.map((m) => (
            <button
              key={m}
              type="button"
              aria-pressed={method === m}
              className={method === m ? `${styles.choice} ${styles.chosen}` : styles.choice}
              onClick={() => setMethod(m)}
            >
              {enumLabel(m)}
            </button>
          ))}
        </div>
      </div>
      <KitField label="Receipt Number (optional)">
        <KitInput
          placeholder="e.g. RCP-0001"
          value={receipt}
          onChange={(e) => setReceipt(e.target.value)}
        />
      </KitField>
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
    </KitModal>
  );
}

const REASON_HINT = 'Kept with the payment and shown in the ledger.';

/** One payment: its details, its history and, while it stands, its corrections. */
export function PaymentDialog({
  payment,
  onClose,
  onChanged,
}: {
  payment: PaymentRow;
  onClose(): void;
  onChanged(): void;
}) {
  const correcting = useCorrectPayment();
  const [correction, setCorrection] = useState<Correction | null>(null);
  const [text, setText] = useState('');
  const [note, setNote] = useState('');
  const status = payment.status || 'PENDING';

  async function correct() {
    if (!correction) return;
    if (await correcting.run(correction, payment.id, text, note)) onChanged();
  }

  if (correction) {
    const reference = correction === 'reconcile';
    const ready = reference ? text.trim() !== '' : isReason(text);
    return (
      <KitModal
        title={
          reference
            ? 'Mark as reconciled'
            : correction === 'reverse'
              ? 'Reverse this payment'
              : 'Undo reconciled'
        }
        onClose={() => setCorrection(null)}
        onSave={() => void correct()}
        saving={correcting.saving}
        canSave={ready}
        saveLabel={
          reference ? 'Mark reconciled' : correction === 'reverse' ? 'Reverse payment' : 'Undo'
        }
      >
        {correction === 'reverse' ? (
          <p className={styles.note}>
            The payment stays in the list, marked reversed, and stops counting towards the
            student&apos;s bill. It can&apos;t be undone: if the payment was right after all, record
            it again. Reversing an online payment does not send the money back.
          </p>
        ) : null}
        {reference ? (
          <>
            <KitField
              label="Statement or till reference"
              hint="The reference on the bank statement or till record this payment was matched to."
            >
              <KitInput value={text} onChange={(e) => setText(e.target.value)} />
            </KitField>
            <KitField label="Note (optional)">
              <KitTextArea value={note} onChange={(e) => setNote(e.target.value)} />
            </KitField>
          </>
        ) : (
          <KitField
            label={
              correction === 'reverse'
                ? 'Why is it being reversed?'
                : 'Why is the reconciliation being undone?'
            }
            hint={REASON_HINT}
          >
            <KitTextArea value={text} onChange={(e) => setText(e.target.value)} />
          </KitField>
        )}
      </KitModal>
    );
  }

  const open = (kind: Correction) => {
    setText('');
    setNote('');
    setCorrection(kind);
  };
  return (
    <KitModal title={studentName(payment.student)} onClose={onClose}>
      <dl className={styles.facts}>
        <dt>Amount</dt>
        <dd>{moneyAmount(payment.amount)}</dd>
        <dt>Type</dt>
        <dd>{payment.paymentType || '—'}</dd>
        <dt>Method</dt>
        <dd>{payment.paymentMethod ? enumLabel(payment.paymentMethod) : '—'}</dd>
        <dt>Status</dt>
        <dd>{codeLabel(PAYMENT_STATUS_LABELS, status)}</dd>
        <dt>Date</dt>
        <dd>{payment.date ? formatDate(payment.date) : '—'}</dd>
        {payment.receiptNumber ? (
          <>
            <dt>Receipt #</dt>
            <dd>{payment.receiptNumber}</dd>
          </>
        ) : null}
        {status === 'REVERSED' ? (
          <>
            <dt>Reversed</dt>
            <dd>
              {payment.reversedAt
                ? `${formatDate(payment.reversedAt)} · ${payment.reversalReason ?? ''}`
                : 'Yes'}
            </dd>
          </>
        ) : null}
        {payment.reconciledAt ? (
          <>
            <dt>Reconciled</dt>
            <dd>{`${formatDate(payment.reconciledAt)} · ${payment.reconciliationRef ?? ''}`}</dd>
          </>
        ) : null}
      </dl>
      <div className={styles.footer}>
        <RecordHistoryButton model="Payment" id={payment.id} title="History of this payment" />
        {status === 'SUCCESSFUL' ? (
          <div className={styles.actions}>
            {payment.reconciledAt ? (
              <KitButton kind="ghost" onClick={() => open('unreconcile')}>
                Undo reconciled
              </KitButton>
            ) : (
              <KitButton kind="ghost" onClick={() => open('reconcile')}>
                Mark reconciled
              </KitButton>
            )}
            <KitButton kind="danger" onClick={() => open('reverse')}>
              Reverse
            </KitButton>
          </div>
        ) : null}
      </div>
    </KitModal>
  );
}
