// The day's ID card scans at the gate.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { GATE_SCANS } from '../api/oversightDocuments';
import { dayKeyMidnightIso } from '@tvh/common/dates/utcDays';
import { KitBadge, KitTable, type KitColumn } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { timeOfDay, todayKey } from '../oversight/formats';
import { attendanceSourceLabel as sourceLabel } from '@tvh/common/attendance/attendanceSources';
import styles from '../oversight/Oversight.module.css';
import { DayPicker } from './DayPicker';
import type { GateScansAnswer } from '@/sync/answers.generated';

type Scan = GateScansAnswer['gateScans'][number];

const COLUMNS: KitColumn<Scan>[] = [
  { head: 'Time', cell: (s) => timeOfDay(s.scannedAt) },
  { head: 'Student', cell: (s) => (s.student ? displayName(s.student) : 'Removed student') },
  { head: 'Class', cell: (s) => s.student?.classLabel ?? '' },
  {
    head: 'Direction',
    cell: (s) => (
      <span className={styles.badges}>
        {s.direction === 'IN' ? (
          <KitBadge tone="ok">In</KitBadge>
        ) : (
          <KitBadge tone="info">Out</KitBadge>
        )}
        {s.late ? <KitBadge tone="warn">Late</KitBadge> : null}
      </span>
    ),
  },
  { head: 'Scanned with', cell: (s) => (s.source ? sourceLabel(s.source) : '') },
];

export function GateLogTab() {
  const today = todayKey();
  const [day, setDay] = useState(today);
  const read = useQuery(GATE_SCANS, {
    variables: { date: dayKeyMidnightIso(day) },
    fetchPolicy: 'cache-and-network',
    notifyOnNetworkStatusChange: true,
  });
  return (
    <div className={styles.stack}>
      <DayPicker
        day={day}
        today={today}
        onDay={setDay}
        onRefresh={() => void read.refetch().catch(() => undefined)}
      />
      <KitTable
        columns={COLUMNS}
        rows={read.data?.gateScans ?? []}
        state={{ loading: read.loading, error: read.data ? undefined : read.error }}
        empty="No cards were scanned on this day."
      />
    </div>
  );
}
