// A student's bills and payments, as the server works them out (online only).
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { Link, useParams } from 'react-router-dom';
import { STUDENT_FEES } from '../api/studentPageDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { StudentFeesDialog, studentFeesBill } from '@/ui/fees/StudentFeesDialog';
import { KitBadge, KitButton, useNotify, type KitBadgeTone } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { naira } from '@tvh/common/money/moneyText';
import { DetailBlock } from '../components/StudentDetailParts';
import styles from './StudentFeesTab.module.css';
import { ScreenLink } from '@/ui/layout/ScreenLink';
import type { StudentFeesAnswer } from '@/sync/answers.generated';

type StudentFees = NonNullable<StudentFeesAnswer['studentFees']>;
type Bill = StudentFees['invoices'][number];

const BILL_STATUS: Record<string, [string, KitBadgeTone]> = {
  PAID: ['Paid', 'ok'],
  PARTIALLY_PAID: ['Part paid', 'warn'],
  UNPAID: ['Unpaid', 'bad'],
  OVERDUE: ['Overdue', 'bad'],
};
const METHODS: Record<string, string> = {
  ONLINE: 'Paid online',
  CARD: 'Card',
  CASH: 'Cash',
  BANK_TRANSFER: 'Bank transfer',
  MOBILE_MONEY: 'Mobile money',
};
const PAYMENT_STATUS: Record<string, string> = { SUCCESSFUL: 'Received', FAILED: 'Failed' };

const day = (v: unknown) => formatDate(v) || '—';

export function StudentFeesTab() {
  const { id = '' } = useParams();
  const isOnline = useIsOnline();
  const notify = useNotify();
  const [adjusting, setAdjusting] = useState<Bill | null>(null);
  const fees = useQuery(STUDENT_FEES, {
    variables: { studentId: id },
    skip: !isOnline || !id,
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
  });
  if (!isOnline) return <p className={styles.state}>Fees need an internet connection.</p>;
  if (fees.loading && !fees.data) return <p className={styles.state}>Loading fees…</p>;
  if (fees.error) return <p className={styles.state}>Could not load this student's fees.</p>;
  const data = fees.data?.studentFees;
  if (!data) return <p className={styles.state}>No fees to show.</p>;
  const invoices = data.invoices;
  const payments = data.payments;
  const outstanding = data.totalOutstanding;

  return (
    <section className={styles.page}>
      <div className={styles.totals}>
        <div className={outstanding > 0 ? `${styles.total} ${styles.owing}` : styles.total}>
          <span className={styles.amount}>{naira(outstanding)}</span>
          <span className={styles.label}>Outstanding</span>
        </div>
        <div className={styles.total}>
          <span className={styles.amount}>{naira(data.previousBalance)}</span>
          <span className={styles.label}>From earlier terms</span>
        </div>
        <div className={styles.total}>
          <span className={styles.amount}>{naira(data.totalPaid)}</span>
          <span className={styles.label}>Paid so far</span>
        </div>
      </div>
      <DetailBlock title="Bills">
        <Link className={styles.link} to="/admin/finance?tab=fees">
          Record a payment in Finance
        </Link>
        {invoices.length === 0 ? (
          <p className={styles.muted}>
            No bills yet. Set the term&apos;s fees in{' '}
            <ScreenLink to="/admin/finance?tab=fees">Finance → Fees</ScreenLink> and apply them to
            students.
          </p>
        ) : (
          invoices.map((bill) => {
            const [statusText, tone] = BILL_STATUS[bill.status] ?? [
              bill.status,
              'muted' as KitBadgeTone,
            ];
            const title =
              bill.kind === 'OTHER'
                ? 'Other charges'
                : `${bill.termName || 'Term fees'} · ${bill.sessionLabel ?? ''}${bill.isCurrentTerm ? ' (current term)' : ''}`;
            return (
              <article key={bill.id} className={styles.bill} aria-label={title}>
                <header className={styles.billHead}>
                  <strong>{title}</strong>
                  <span className={styles.badges}>
                    <KitBadge tone={tone}>{statusText}</KitBadge>
                    {bill.adjusted ? <KitBadge tone="info">Adjusted</KitBadge> : null}
                  </span>
                </header>
                <ul className={styles.lines}>
                  {bill.items.map((item, i) => (
                    <li key={i}>
                      <span>{item.description ?? ''}</span>
                      <span>{naira(item.amount)}</span>
                    </li>
                  ))}
                </ul>
                {bill.note ? <p className={styles.muted}>{`Note: ${bill.note}`}</p> : null}
                <dl className={styles.sums}>
                  <dt>Total</dt>
                  <dd>{naira(bill.totalAmount)}</dd>
                  <dt>Paid</dt>
                  <dd>{naira(bill.amountPaid)}</dd>
                  <dt>Balance</dt>
                  <dd>{naira(bill.balance)}</dd>
                </dl>
                {bill.kind !== 'OTHER' && bill.termId ? (
                  <KitButton kind="ghost" onClick={() => setAdjusting(bill)}>
                    Adjust these fees
                  </KitButton>
                ) : null}
              </article>
            );
          })
        )}
      </DetailBlock>
      <DetailBlock title="Payments">
        {payments.length === 0 ? (
          <p className={styles.muted}>No payments yet.</p>
        ) : (
          <table className={styles.table}>
            <thead>
              <tr>
                <th>Date</th>
                <th>How</th>
                <th>For</th>
                <th>Receipt</th>
                <th>Amount</th>
                <th>Status</th>
              </tr>
            </thead>
            <tbody>
              {payments.map((p) => {
                const terms = p.termNames.join(', ');
                return (
                  <tr key={String(p.id)}>
                    <td>{day(p.date)}</td>
                    <td>{METHODS[String(p.paymentMethod)] ?? String(p.paymentMethod ?? '—')}</td>
                    <td>{terms || String(p.paymentType ?? '—')}</td>
                    <td>{String(p.receiptNumber ?? '—')}</td>
                    <td>{naira(p.amount)}</td>
                    <td>{PAYMENT_STATUS[String(p.status)] ?? 'Not confirmed'}</td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        )}
      </DetailBlock>
      {adjusting ? (
        <StudentFeesDialog
          student={{ id, name: data.studentName }}
          termId={adjusting.termId ?? ''}
          termLabel={`${adjusting.termName || 'Term fees'} · ${adjusting.sessionLabel ?? ''}`}
          bill={studentFeesBill({ ...adjusting, invoiceId: adjusting.id })}
          onClose={() => setAdjusting(null)}
          onSaved={(kind) => {
            setAdjusting(null);
            notify(
              'success',
              kind === 'reset' ? "Back on the term's default fees." : 'Fees saved.',
            );
            void fees.refetch();
          }}
        />
      ) : null}
    </section>
  );
}
