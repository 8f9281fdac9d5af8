// The register over a date range, for the whole school or one class, with its CSV file.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { ATTENDANCE_DAILY_SUMMARY, ATTENDANCE_REGISTER_REPORT } from '../api/oversightDocuments';
import { downloadCsv } from '@/ui/csv/downloadCsv';
import { dayKeyMidnightIso, localDayKey } from '@tvh/common/dates/utcDays';
import { KitButton, KitField, KitInput, KitSelect, KitTable, type KitColumn } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import styles from '../oversight/Oversight.module.css';
import { todayKey } from '../oversight/formats';
import { registerCsv, registerCsvName } from './registerCsv';
import type { RegisterRow } from './reportTypes';

const THIRTY_DAYS_MS = 2_592_000_000;

export const RANGE_ERROR = 'Choose a start date on or before the end date.';

const COLUMNS: KitColumn<RegisterRow>[] = [
  { head: 'Student', cell: (r) => displayName(r.student) },
  { head: 'Class', cell: (r) => r.student.classLabel ?? '' },
  { head: 'Present', cell: (r) => r.present },
  { head: 'Late', cell: (r) => r.late },
  { head: 'Absent', cell: (r) => r.absent },
  { head: 'Excused', cell: (r) => r.excused },
  { head: 'School days', cell: (r) => r.total },
  { head: 'Attendance', cell: (r) => (r.percentage === null ? '—' : `${r.percentage}%`) },
  {
    head: 'Absent in a row',
    cell: (r) =>
      r.absenceRun ? (
        <span className={r.absenceRun >= 3 ? styles.bad : undefined}>{r.absenceRun}</span>
      ) : null,
  },
];

export function RegisterTab() {
  const [section, setSection] = useState('');
  const [from, setFrom] = useState(() => localDayKey(new Date(Date.now() - THIRTY_DAYS_MS)));
  const [to, setTo] = useState(() => todayKey());
  const classes = useQuery(ATTENDANCE_DAILY_SUMMARY, {
    fetchPolicy: 'cache-and-network',
  });
  const rangeBad = !from || !to || from > to;
  const report = useQuery(ATTENDANCE_REGISTER_REPORT, {
    variables: {
      classSection: section || null,
      from: dayKeyMidnightIso(from),
      to: dayKeyMidnightIso(to),
    },
    skip: rangeBad,
    fetchPolicy: 'cache-and-network',
  });
  const rows = rangeBad ? [] : (report.data?.attendanceRegisterReport ?? []);
  const options = (classes.data?.attendanceDailySummary?.classes ?? []).map(
    (c) => [c.classSection, c.classLabel] as const,
  );

  return (
    <div className={styles.stack}>
      <div className={styles.controls}>
        <KitField label="Class">
          <KitSelect
            value={section}
            onChange={(e) => setSection(e.target.value)}
            options={[['', 'Whole school'] as const, ...options]}
          />
        </KitField>
        <KitField label="From">
          <KitInput type="date" value={from} onChange={(e) => setFrom(e.target.value)} />
        </KitField>
        <KitField label="To">
          <KitInput type="date" value={to} onChange={(e) => setTo(e.target.value)} />
        </KitField>
        <KitButton
          kind="ghost"
          disabled={rows.length === 0}
          onClick={() => downloadCsv(registerCsv(rows), registerCsvName(from, to))}
        >
          Download CSV
        </KitButton>
      </div>
      {rangeBad ? (
        <p className={styles.error} role="alert">
          {RANGE_ERROR}
        </p>
      ) : (
        <KitTable
          columns={COLUMNS}
          rows={rows}
          rowKey={(r) => r.student.id}
          state={{ loading: report.loading, error: report.data ? undefined : report.error }}
          empty="No students found."
        />
      )}
    </div>
  );
}
