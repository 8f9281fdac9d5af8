// The server's summary of income against expenses for a chosen session, term and dates.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { GET_FINANCE_SUMMARY } from '../api/financeDocuments';
import { KitField, KitInput } from '@/ui/kit';
import { moneyAmount } from '@tvh/common/money/moneyText';
import { SessionTermPicker } from '@/ui/sessions';
import type { GetFinanceSummaryAnswer } from '@/sync/answers.generated';
import styles from './AnalyticsTab.module.css';

type Summary = NonNullable<GetFinanceSummaryAnswer['financeSummary']>;
type Total = Summary['incomeByType'][number];

/** Each bar's length against the largest total of its list (at least 1), in percent. */
export function barWidths(list: readonly Total[]): number[] {
  const largest = Math.max(1, ...list.map((t) => t.total));
  return list.map((t) => (t.total / largest) * 100);
}

function Bars({ title, list, empty }: { title: string; list: Total[]; empty: string }) {
  const widths = barWidths(list);
  return (
    <section className={styles.card} aria-label={title}>
      <h3 className={styles.cardTitle}>{title}</h3>
      {list.length === 0 ? (
        <p className={styles.note}>{empty}</p>
      ) : (
        <ul className={styles.bars}>
          {list.map((t, i) => (
            <li key={t.key} className={styles.bar}>
              <span className={styles.barLabel}>{t.label}</span>
              <span className={styles.track}>
                <span
                  className={styles.fill}
                  data-testid={`bar-${t.key}`}
                  style={{ width: `${widths[i]}%` }}
                />
              </span>
              <span className={styles.amount}>{moneyAmount(t.total)}</span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

export function AnalyticsTab({ schoolId }: { schoolId: string | null }) {
  const [sessionId, setSessionId] = useState('');
  const [termId, setTermId] = useState('');
  const [from, setFrom] = useState('');
  const [to, setTo] = useState('');
  const input = {
    school: schoolId,
    ...(termId ? { term: termId } : {}),
    ...(sessionId ? { session: sessionId } : {}),
    ...(from ? { startDate: from } : {}),
    ...(to ? { endDate: to } : {}),
  };
  const summary = useQuery(GET_FINANCE_SUMMARY, {
    variables: { input },
    skip: !schoolId,
    fetchPolicy: 'cache-and-network',
  });
  const data = summary.data?.financeSummary;
  return (
    <div className={styles.tab}>
      <div className={styles.filters}>
        <SessionTermPicker
          sessionId={sessionId}
          termId={termId}
          allowAll
          onChange={(choice) => {
            setSessionId(choice.sessionId);
            setTermId(choice.termId);
          }}
        />
        <KitField label="From">
          <KitInput type="date" value={from} onChange={(e) => setFrom(e.target.value)} />
        </KitField>
        <KitField label="To">
          <KitInput type="date" value={to} onChange={(e) => setTo(e.target.value)} />
        </KitField>
      </div>
      {!data ? (
        <p className={styles.note}>
          {summary.error && !summary.loading ? summary.error.message : 'Loading…'}
        </p>
      ) : (
        <>
          <div className={styles.figures}>
            <div className={styles.figure}>
              <span className={styles.figureLabel}>Total Income</span>
              <strong>{moneyAmount(data.totalIncome)}</strong>
            </div>
            <div className={styles.figure}>
              <span className={styles.figureLabel}>Total Expenses</span>
              <strong>{moneyAmount(data.totalExpenses)}</strong>
            </div>
            <div
              className={`${styles.figure} ${data.net < 0 ? styles.bad : styles.good}`}
              data-tone={data.net < 0 ? 'bad' : 'good'}
            >
              <span className={styles.figureLabel}>Net</span>
              <strong>{moneyAmount(data.net)}</strong>
            </div>
          </div>
          {data.topIncomeSource ? (
            <p className={styles.top}>
              <span className={styles.figureLabel}>Highest source of income</span>{' '}
              {`${data.topIncomeSource.label} — ${moneyAmount(data.topIncomeSource.total)}`}
            </p>
          ) : null}
          <div className={styles.charts}>
            <Bars title="Income by Type" list={data.incomeByType} empty="No income recorded yet." />
            <Bars
              title="Expenses by Category"
              list={data.expensesByCategory}
              empty="No expenses recorded yet."
            />
          </div>
        </>
      )}
    </div>
  );
}
