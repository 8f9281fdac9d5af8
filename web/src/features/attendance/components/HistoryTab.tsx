import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { MY_ATTENDANCE_HISTORY } from '../api/staffAttendanceDocuments';
import { utcDayKey } from '@tvh/common/dates/utcDays';
import { KitButton, KitField, KitInput } from '@/ui/kit';
import { SessionTermPicker, type SessionsData } from '@/ui/sessions';
import { HISTORY_INPUT } from '../hooks/useMyAttendance';
import { shortTime, type AttendanceDay } from '../myAttendanceFigures';
import { StatusPill } from './StatusPill';
import styles from './MyAttendance.module.css';

const DAY = new Intl.DateTimeFormat('en-GB', {
  weekday: 'short',
  day: 'numeric',
  month: 'short',
  year: 'numeric',
  timeZone: 'UTC',
});

interface Filters {
  sessionId: string;
  termId: string;
  from: string;
  to: string;
}

const NONE: Filters = { sessionId: '', termId: '', from: '', to: '' };

/** The history read for the filters: the term wins over the session. */
export function historyInput(f: Filters) {
  return {
    ...HISTORY_INPUT,
    ...(f.termId ? { term: f.termId } : f.sessionId ? { session: f.sessionId } : {}),
    ...(f.from ? { dateFrom: f.from } : {}),
    ...(f.to ? { dateTo: f.to } : {}),
  };
}

export function HistoryTab({
  records,
  loading,
  sessions,
  now,
}: {
  records: readonly AttendanceDay[];
  loading: boolean;
  /** The sessions to offer; without them the picker reads the local store. */
  sessions?: SessionsData;
  now: Date;
}) {
  const [filters, setFilters] = useState<Filters>(NONE);
  const filtered = Object.values(filters).some(Boolean);
  const read = useQuery(MY_ATTENDANCE_HISTORY, {
    variables: { input: historyInput(filters) },
    skip: !filtered,
    fetchPolicy: 'network-only',
  });
  const rows = filtered
    ? [...(read.data?.myAttendanceHistory?.items ?? [])].sort((a, b) =>
        String(b.date).localeCompare(String(a.date)),
      )
    : records.slice(0, 30);
  const busy = filtered ? read.loading : loading;
  const today = utcDayKey(now);

  return (
    <section className={styles.card} aria-labelledby="history-title">
      <h2 id="history-title" className={styles.cardTitle}>
        {filtered ? 'History' : 'Recent History'}
      </h2>
      <div className={styles.filters}>
        <SessionTermPicker
          allowAll
          data={sessions}
          sessionId={filters.sessionId}
          termId={filters.termId}
          onChange={(c) => setFilters((f) => ({ ...f, sessionId: c.sessionId, termId: c.termId }))}
          wrap={(label, control) => (
            <KitField key={label} label={label}>
              {control}
            </KitField>
          )}
        />
        <KitField label="From">
          <KitInput
            type="date"
            value={filters.from}
            max={filters.to || undefined}
            onChange={(e) => setFilters((f) => ({ ...f, from: e.target.value }))}
          />
        </KitField>
        <KitField label="To">
          <KitInput
            type="date"
            value={filters.to}
            min={filters.from || undefined}
            onChange={(e) => setFilters((f) => ({ ...f, to: e.target.value }))}
          />
        </KitField>
        <KitButton kind="ghost" disabled={!filtered} onClick={() => setFilters(NONE)}>
          Clear
        </KitButton>
      </div>
      {read.error && filtered ? (
        <p className={styles.error} role="alert">
          {read.error.message}
        </p>
      ) : null}
      <div className={styles.tableWrap}>
        <table className={styles.table}>
          <thead>
            <tr>
              <th>Date</th>
              <th>Status</th>
              <th>Sign In</th>
              <th>Sign Out</th>
              <th>Hours</th>
              <th>Note</th>
            </tr>
          </thead>
          <tbody>
            {busy && rows.length === 0
              ? [0, 1, 2, 3, 4].map((i) => (
                  <tr key={i} aria-hidden="true">
                    <td colSpan={6}>
                      <span className={styles.placeholderLine} />
                    </td>
                  </tr>
                ))
              : rows.map((r) => (
                  <tr key={r.id}>
                    <td>
                      {DAY.format(new Date(r.date))}
                      {utcDayKey(r.date) === today ? (
                        <span className={styles.todayTag}>Today</span>
                      ) : null}
                    </td>
                    <td>
                      <StatusPill status={r.status} small />
                      {r.late ? <span className={styles.lateDot} title="Late" /> : null}
                    </td>
                    <td>{shortTime(r.signInTime)}</td>
                    <td>{shortTime(r.signOutTime)}</td>
                    <td>{typeof r.hoursWorked === 'number' ? `${r.hoursWorked}h` : '—'}</td>
                    <td>{r.reason || '—'}</td>
                  </tr>
                ))}
          </tbody>
        </table>
        {!busy && rows.length === 0 ? (
          <p className={styles.empty}>
            {filtered ? 'No attendance records for this period' : 'No attendance records yet'}
          </p>
        ) : null}
      </div>
    </section>
  );
}
