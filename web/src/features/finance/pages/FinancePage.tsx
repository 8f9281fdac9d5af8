// The school's money desk: the term's fees, invoices, payments, expenses and the summary. Lists
// read the local copies; every action is the server's and needs the connection.
import { useCallback, useState } from 'react';
import { useSearchParams } from 'react-router-dom';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useSyncEngine } from '@/ui/data/engineAccess';
import { KitBadge, KitButton, KitPage, KitTabs, useNotify, useSchoolId } from '@/ui/kit';
import { enumLabel, codeLabel } from '@tvh/common/naming/textCase';
import { formatDate } from '@tvh/common/dates/formatDate';
import { moneyAmount } from '@tvh/common/money/moneyText';
import type { PickedStudent } from '@/ui/students/LocalStudentPicker';
import { AnalyticsTab } from '../components/AnalyticsTab';
import { ExpenseDialog, NewExpenseDialog, expenseTitle } from '../components/ExpenseDialogs';
import { FeesPanel } from '../components/FeesPanel';
import { InvoiceDialog, NewInvoiceDialog } from '../components/InvoiceDialogs';
import { PaymentDialog, RecordPaymentDialog } from '../components/PaymentDialogs';
import {
  INVOICE_STATUS_LABELS,
  INVOICE_TONE,
  PAYMENT_STATUS_LABELS,
  PAYMENT_TONE,
  asRows,
  financeFigures,
  studentName,
  withStandings,
  type ExpenseRow,
  type InvoiceRow,
  type PaymentRow,
} from '../financeRows';
import { useFeeTypeNames } from '../hooks/useFeeTypeNames';
import { useSchoolMoney } from '../hooks/useSchoolMoney';
import styles from './FinancePage.module.css';

const TABS = [
  ['fees', 'Fees'],
  ['invoices', 'Invoices'],
  ['payments', 'Payments'],
  ['expenses', 'Expenses'],
  ['analytics', 'Analytics'],
] as const;
type Tab = (typeof TABS)[number][0];

const ACTIONS: Partial<Record<Tab, string>> = {
  invoices: 'New Invoice',
  payments: 'Record Payment',
  expenses: 'New Expense',
};

type Dialog =
  | { kind: 'new-invoice' }
  | { kind: 'invoice'; row: InvoiceRow }
  | { kind: 'record-payment'; invoiceId: string | null; student: PickedStudent | null }
  | { kind: 'payment'; row: PaymentRow }
  | { kind: 'new-expense' }
  | { kind: 'expense'; row: ExpenseRow };

const tabOf = (value: string | null): Tab =>
  (TABS.find(([key]) => key === value)?.[0] ?? 'fees') as Tab;

function pickedOf(row: InvoiceRow): PickedStudent | null {
  const id = row.studentId ?? row.student?.id;
  if (!id) return null;
  return {
    id,
    firstName: row.student?.firstName ?? '',
    lastName: row.student?.lastName ?? '',
    studentId: row.student?.studentId ?? '',
  };
}

export function FinancePage() {
  const [params, setParams] = useSearchParams();
  const tab = tabOf(params.get('tab'));
  const online = useIsOnline();
  const schoolId = useSchoolId('admin');
  const notify = useNotify();
  const engine = useSyncEngine();
  const feeTypeNames = useFeeTypeNames(schoolId, online);
  const [dialog, setDialog] = useState<Dialog | null>(null);
  const [feesRefresh, setFeesRefresh] = useState(0);

  const filters = schoolId ? { schoolId } : undefined;
  const invoices = useLoadFromDB({
    store: 'invoices_with_details',
    filters,
    pageSize: 200,
    orderBy: 'due_date ASC',
    enabled: !!schoolId,
  });
  const payments = useLoadFromDB({
    store: 'payments_with_details',
    filters,
    pageSize: 200,
    orderBy: 'date DESC',
    enabled: !!schoolId,
  });
  const expenses = useLoadFromDB({
    store: 'expenses_with_details',
    filters,
    pageSize: 200,
    orderBy: 'date DESC',
    enabled: !!schoolId,
  });
  const money = useSchoolMoney(schoolId, invoices.items, payments.items);
  const invoiceRows = withStandings(asRows<InvoiceRow>(invoices.items), money?.standings);
  const paymentRows = asRows<PaymentRow>(payments.items);
  const expenseRows = asRows<ExpenseRow>(expenses.items);
  const figures = financeFigures(money, expenseRows);
  const rereadInvoices = invoices.reload;
  const rereadPayments = payments.reload;

  // An open dialog shows the row as the list has it now, so a sync while it is open reaches it.
  const currentInvoice = (row: InvoiceRow) => invoiceRows.find((r) => r.id === row.id) ?? row;
  const currentPayment = (row: PaymentRow) => paymentRows.find((r) => r.id === row.id) ?? row;

  const close = useCallback(() => setDialog(null), []);
  const afterPayment = useCallback(async () => {
    await Promise.all([rereadPayments(), rereadInvoices()]);
  }, [rereadPayments, rereadInvoices]);

  // The server keeps a new payment with the term it counts toward (a payment made without a bill
  // settles the oldest open bill of that term); its copy brings the term here, so the bills and
  // figures show the payment without waiting for the next sync.
  const paymentsFromServer = useCallback(async () => {
    try {
      await engine.syncOne('payments');
    } catch (err) {
      console.warn('[Finance] payments sync after a payment failed:', err);
    }
    await afterPayment();
  }, [engine, afterPayment]);

  const action = ACTIONS[tab];
  const openAction = () => {
    if (tab === 'invoices') setDialog({ kind: 'new-invoice' });
    else if (tab === 'payments')
      setDialog({ kind: 'record-payment', invoiceId: null, student: null });
    else if (tab === 'expenses') setDialog({ kind: 'new-expense' });
  };

  return (
    <KitPage
      title="Finance"
      hint="Fees, invoices, payments, expenses, and analytics"
      actions={
        action ? (
          <KitButton
            disabled={!online}
            title={online ? undefined : 'Finance actions require an internet connection'}
            onClick={openAction}
          >
            {action}
          </KitButton>
        ) : null
      }
    >
      <KitTabs<Tab>
        tabs={TABS}
        value={tab}
        onChange={(next) => setParams({ tab: next }, { replace: true })}
      />
      {tab !== 'fees' ? (
        <dl className={styles.figures}>
          <div className={styles.figure}>
            <dt>Outstanding Balance</dt>
            <dd>{moneyAmount(figures.outstanding)}</dd>
          </div>
          <div className={styles.figure}>
            <dt>Collected</dt>
            <dd>{moneyAmount(figures.collected)}</dd>
          </div>
          <div className={styles.figure}>
            <dt>Expenses</dt>
            <dd>{moneyAmount(figures.expenses)}</dd>
          </div>
        </dl>
      ) : null}
      {tab === 'fees' ? (
        <FeesPanel
          schoolId={schoolId}
          online={online}
          notify={notify}
          refresh={feesRefresh}
          feeTypeNames={feeTypeNames}
          onRecordPayment={({ invoiceId, studentId, studentName: name }) => {
            const [firstName, ...rest] = name.split(' ');
            setDialog({
              kind: 'record-payment',
              invoiceId,
              student: { id: studentId, firstName, lastName: rest.join(' '), studentId: '' },
            });
          }}
        />
      ) : null}
      {tab === 'invoices' ? (
        <RowList
          label="Invoices"
          empty="No invoices yet"
          loading={!invoices.firstReadDone}
          rows={invoiceRows.map((row) => ({
            id: row.id,
            title: studentName(row.student),
            detail: `Total ${moneyAmount(row.totalAmount)} · Balance ${moneyAmount(row.balance)}`,
            chip: row.status ? (
              <KitBadge tone={INVOICE_TONE[row.status] ?? 'muted'}>
                {codeLabel(INVOICE_STATUS_LABELS, row.status)}
              </KitBadge>
            ) : null,
            open: () => setDialog({ kind: 'invoice', row }),
          }))}
        />
      ) : null}
      {tab === 'payments' ? (
        <RowList
          label="Payments"
          empty="No payments yet"
          loading={!payments.firstReadDone}
          rows={paymentRows.map((row) => {
            const status = row.status || 'PENDING';
            return {
              id: row.id,
              title: studentName(row.student),
              detail: `${moneyAmount(row.amount)} · ${row.paymentMethod ? enumLabel(row.paymentMethod) : '—'}${row.date ? ` · ${formatDate(row.date)}` : ''}`,
              chip: (
                <KitBadge tone={PAYMENT_TONE[status] ?? 'warn'}>
                  {codeLabel(PAYMENT_STATUS_LABELS, status)}
                </KitBadge>
              ),
              open: () => setDialog({ kind: 'payment', row }),
            };
          })}
        />
      ) : null}
      {tab === 'expenses' ? (
        <RowList
          label="Expenses"
          empty="No expenses yet"
          loading={!expenses.firstReadDone}
          rows={expenseRows.map((row) => ({
            id: row.id,
            title: expenseTitle(row),
            detail: `${moneyAmount(row.amount)} · ${enumLabel(row.category || 'OTHER')}${row.date ? ` · ${formatDate(row.date)}` : ''}`,
            chip: null,
            open: () => setDialog({ kind: 'expense', row }),
          }))}
        />
      ) : null}
      {tab === 'analytics' ? <AnalyticsTab schoolId={schoolId} /> : null}

      {dialog?.kind === 'new-invoice' ? (
        <NewInvoiceDialog
          schoolId={schoolId}
          onClose={close}
          onCreated={() => {
            close();
            notify('success', 'Invoice created');
            void rereadInvoices();
          }}
        />
      ) : null}
      {dialog?.kind === 'invoice' ? (
        <InvoiceDialog
          invoice={currentInvoice(dialog.row)}
          onClose={close}
          onError={(text) => notify('error', text)}
          onDeleted={() => {
            close();
            notify('success', 'Invoice deleted');
            void afterPayment();
          }}
          onRecordPayment={() =>
            setDialog({
              kind: 'record-payment',
              invoiceId: dialog.row.id,
              student: pickedOf(dialog.row),
            })
          }
        />
      ) : null}
      {dialog?.kind === 'record-payment' ? (
        <RecordPaymentDialog
          schoolId={schoolId}
          feeTypeNames={feeTypeNames}
          canAddFeeTypes
          invoiceId={dialog.invoiceId}
          student={dialog.student}
          onClose={close}
          onRecorded={() => {
            close();
            notify('success', 'Payment recorded');
            setFeesRefresh((n) => n + 1);
            void afterPayment();
            void paymentsFromServer();
          }}
        />
      ) : null}
      {dialog?.kind === 'payment' ? (
        <PaymentDialog
          payment={currentPayment(dialog.row)}
          onClose={close}
          onChanged={() => {
            close();
            void afterPayment();
          }}
        />
      ) : null}
      {dialog?.kind === 'new-expense' ? (
        <NewExpenseDialog
          schoolId={schoolId}
          onClose={close}
          onCreated={() => {
            close();
            notify('success', 'Expense recorded');
            void expenses.reload();
          }}
        />
      ) : null}
      {dialog?.kind === 'expense' ? (
        <ExpenseDialog
          expense={dialog.row}
          onClose={close}
          onError={(text) => notify('error', text)}
          onDeleted={() => {
            close();
            notify('success', 'Expense deleted');
            void expenses.reload();
          }}
        />
      ) : null}
    </KitPage>
  );
}

interface ListRow {
  id: string;
  title: string;
  detail: string;
  chip: React.ReactNode;
  open(): void;
}

function RowList({
  label,
  rows,
  empty,
  loading,
}: {
  label: string;
  rows: ListRow[];
  empty: string;
  loading: boolean;
}) {
  if (rows.length === 0) return <p className={styles.empty}>{loading ? 'Loading…' : empty}</p>;
  return (
    <ul className={styles.list} aria-label={label}>
      {rows.map((row) => (
        <li key={row.id}>
          <button type="button" className={styles.row} onClick={row.open}>
            <span className={styles.rowText}>
              <span className={styles.rowTitle}>{row.title}</span>
              <span className={styles.rowDetail}>{row.detail}</span>
            </span>
            {row.chip}
          </button>
        </li>
      ))}
    </ul>
  );
}
