// The day's summary: tiles, the sources the marks came from and one row per class.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import type { Timers } from '@/sync/timers';
import { ATTENDANCE_DAILY_SUMMARY } from '../api/oversightDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { dayKeyMidnightIso } from '@tvh/common/dates/utcDays';
import { KitTable, type KitColumn } from '@/ui/kit';
import { attendanceSourceLabel as sourceLabel } from '@tvh/common/attendance/attendanceSources';
import { usePolling } from '../oversight/usePolling';
import { BadWhenAbove, Tiles } from '../oversight/Tiles';
import styles from '../oversight/Oversight.module.css';
import { todayKey } from '../oversight/formats';
import { DayPicker } from './DayPicker';
import type { ClassDay } from './reportTypes';

const COLUMNS: KitColumn<ClassDay>[] = [
  { head: 'Class', cell: (c) => c.classLabel },
  { head: 'Students', cell: (c) => c.students },
  { head: 'Present', cell: (c) => c.present },
  { head: 'Late', cell: (c) => c.late },
  { head: 'Absent', cell: (c) => <BadWhenAbove value={c.absent} /> },
  { head: 'Excused', cell: (c) => c.excused },
  { head: 'Not marked', cell: (c) => c.notMarked },
];

export function TodayTab({ timers }: { timers?: Timers }) {
  const today = todayKey();
  const [day, setDay] = useState(today);
  const online = useIsOnline();
  const read = useQuery(ATTENDANCE_DAILY_SUMMARY, {
    variables: { date: dayKeyMidnightIso(day) },
    fetchPolicy: 'cache-and-network',
    errorPolicy: 'none',
    notifyOnNetworkStatusChange: true,
  });
  const reread = () => read.refetch();
  usePolling(reread, online, timers);
  const s = read.data?.attendanceDailySummary;

  let body;
  if (read.error && !s)
    body = (
      <p className={styles.error} role="alert">
        {read.error.message}
      </p>
    );
  else if (!s) body = <p className={styles.note}>Loading…</p>;
  else
    body = (
      <>
        <Tiles
          tiles={[
            { figure: `${s.present}/${s.students}`, caption: 'present' },
            { figure: s.late, caption: 'arrived late' },
            { figure: s.absent, caption: 'absent', bad: s.absent > 0 },
            { figure: s.notMarked, caption: 'not marked yet' },
            { figure: s.inSchoolNow, caption: 'scanned in, not yet out' },
            { figure: s.scans, caption: 'gate scans' },
          ]}
        />
        {s.bySource.length ? (
          <p className={styles.note}>
            {`Marked by: ${s.bySource.map((b) => `${sourceLabel(b.source)} ${b.count}`).join(' · ')}`}
          </p>
        ) : null}
        <KitTable
          columns={COLUMNS}
          rows={s.classes}
          rowKey="classSection"
          empty="No classes yet."
        />
      </>
    );
  return (
    <div className={styles.stack}>
      <DayPicker day={day} today={today} onDay={setDay} onRefresh={reread} />
      {body}
    </div>
  );
}
