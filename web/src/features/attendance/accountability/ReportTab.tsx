// Lessons and duties per person over a period, with the flags the server raises.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { STAFF_ACCOUNTABILITY_REPORT } from '../api/oversightDocuments';
import { downloadCsv } from '@/ui/csv/downloadCsv';
import { dayKeyMidnightIso, utcDayKey } from '@tvh/common/dates/utcDays';
import { KitBadge, KitButton, KitField, KitInput, KitTable, type KitColumn } from '@/ui/kit';
import { serverErrorText } from '@/ui/data/serverErrorText';
import styles from '../oversight/Oversight.module.css';
import type { ReportRow } from './accountabilityTypes';
import { accountabilityCsv, accountabilityCsvName } from './accountabilityCsv';
import { personName, rateTone } from './lessonText';

const THIRTY_DAYS_MS = 2_592_000_000;

const COLUMNS: KitColumn<ReportRow>[] = [
  { head: 'Staff', cell: (r) => personName(r.staff) },
  { head: 'Lessons', cell: (r) => r.lessons },
  {
    head: 'Attendance',
    cell: (r) =>
      r.attendanceRate === null ? (
        '—'
      ) : (
        <KitBadge tone={rateTone(r.attendanceRate)}>{`${r.attendanceRate}%`}</KitBadge>
      ),
  },
  { head: 'Missed', cell: (r) => r.missed },
  { head: 'Late', cell: (r) => r.late },
  { head: 'Disputed', cell: (r) => r.disputed },
  { head: 'Excused', cell: (r) => r.excused },
  {
    head: 'Duties done',
    cell: (r) =>
      r.duties
        ? `${r.dutiesDone}/${r.duties}${r.dutiesVerified ? ` (${r.dutiesVerified} confirmed)` : ''}`
        : '—',
  },
  {
    head: 'Flags',
    cell: (r) => (
      <span className={styles.flags}>
        {r.flags.map((f) => (
          <span key={f.code}>{f.message}</span>
        ))}
      </span>
    ),
  },
];

export function ReportTab() {
  const client = useApolloClient();
  const [from, setFrom] = useState(() => utcDayKey(Date.now() - THIRTY_DAYS_MS));
  const [to, setTo] = useState(() => utcDayKey(Date.now()));
  const [rows, setRows] = useState<ReportRow[] | null>(null);
  const [shown, setShown] = useState({ from, to });
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);

  const show = async () => {
    setBusy(true);
    setError('');
    try {
      const answer = await client.query<{ staffAccountabilityReport?: { rows: ReportRow[] } }>({
        query: STAFF_ACCOUNTABILITY_REPORT,
        variables: { from: dayKeyMidnightIso(from), to: dayKeyMidnightIso(to) },
        fetchPolicy: 'no-cache',
        errorPolicy: 'all',
      });
      if (answer.errors?.length) throw answer;
      setRows(answer.data.staffAccountabilityReport?.rows ?? []);
      setShown({ from, to });
    } catch (err) {
      setRows(null);
      setError(serverErrorText(err, "Couldn't load the report."));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className={styles.stack}>
      <div className={styles.controls}>
        <KitField label="From">
          <KitInput type="date" value={from} onChange={(e) => setFrom(e.target.value)} />
        </KitField>
        <KitField label="To">
          <KitInput type="date" value={to} onChange={(e) => setTo(e.target.value)} />
        </KitField>
        <KitButton
          busy={busy}
          disabled={!from || !to}
          onClick={() => void show()}
          busyLabel="Loading…"
        >
          Show
        </KitButton>
        {rows?.length ? (
          <KitButton
            kind="ghost"
            onClick={() =>
              downloadCsv(accountabilityCsv(rows), accountabilityCsvName(shown.from, shown.to))
            }
          >
            Download CSV
          </KitButton>
        ) : null}
      </div>
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
      {rows && !rows.length ? (
        <p className={styles.note}>No lessons or duties in this period.</p>
      ) : null}
      {rows?.length ? (
        <>
          <p className={styles.note}>
            Flags point at what to check; none of them proves anything on its own. People with flags
            are listed first.
          </p>
          <KitTable columns={COLUMNS} rows={rows} rowKey={(r) => r.staff?.id ?? ''} />
        </>
      ) : null}
    </div>
  );
}
