// The administrator's attendance tab of one student: the server's report over the current
// term, a day chooser and the marking of one day.
import { useMemo, useState, type ReactNode } from 'react';
import { useParams } from 'react-router-dom';
import { withStatusColours } from '@/config/attendanceStatusColours';
import { DoughnutChart } from '@/ui/charts';
import { Calendar } from '@/ui/components/Calendar';
import { KitButton, KitPage } from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import type { TimeParts } from '@/ui/pickers/timeText';
import {
  asksTimeOut,
  dayInstant,
  dayKeyOf,
  inTerm,
  isWeekend,
  markableDay,
  markerFor,
  storedSignInType,
  timeOnDay,
  type MarkKind,
} from '../attendance/attendanceMarking';
import { GrantLeaveDialog, MarkPresentDialog } from '../components/MarkAttendanceDialogs';
import { useAdminCurrentTerm } from '@/ui/sessions';
import {
  useStudentAttendanceReport,
  type AttendanceRow,
} from '../hooks/useStudentAttendanceReport';
import styles from './StudentAttendanceTab.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';

const WEEKDAY = new Intl.DateTimeFormat('en-GB', { weekday: 'long' });

const midnight = (d: Date) => new Date(d.getFullYear(), d.getMonth(), d.getDate());

function stepWeekday(day: Date, by: 1 | -1): Date {
  let next = new Date(day.getFullYear(), day.getMonth(), day.getDate() + by);
  while (isWeekend(next)) next = new Date(next.getFullYear(), next.getMonth(), next.getDate() + by);
  return next;
}

function clock(value: string | null | undefined): string {
  if (!value) return '-';
  const d = new Date(value);
  if (Number.isNaN(d.getTime())) return '-';
  return `${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}`;
}

/** The day a stored record is of: its date's calendar day, kept as UTC midnight. */
const recordDay = (row: AttendanceRow) => String(row.date ?? '').slice(0, 10);

function Panel({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className={styles.panel}>
      <h2 className={styles.panelTitle}>{title}</h2>
      {children}
    </section>
  );
}

function Info({ label, value }: { label: string; value: ReactNode }) {
  return (
    <div className={styles.info}>
      <dt>{label}</dt>
      <dd>{value}</dd>
    </div>
  );
}

export function StudentAttendanceTab({ now = () => new Date() }: { now?: () => Date }) {
  const studentId = useParams().id ?? '';
  const { term } = useAdminCurrentTerm();
  const { report, loading, error, mark } = useStudentAttendanceReport(studentId, term);
  const closeTime = useAppSelector(
    (state) =>
      (state.school.school.markAttendanceSettings as { closeTime?: unknown } | undefined)
        ?.closeTime,
  );
  const today = midnight(now());
  const [day, setDay] = useState(() => (isWeekend(today) ? stepWeekday(today, -1) : today));
  const [form, setForm] = useState<'present' | 'leave' | null>(null);

  const rows = useMemo(() => report?.attendance ?? [], [report]);
  const chosen = rows.find((r) => recordDay(r) === dayKeyOf(day)) ?? null;
  const datesWith = (...statuses: string[]) =>
    rows.filter((r) => statuses.includes(r.status)).map((r) => r.date);
  const isToday = dayKeyOf(day) === dayKeyOf(today);
  const notLater = dayKeyOf(day) <= dayKeyOf(today);
  // Whether the day is free to mark is known only from a report read to the end: before it, or
  // while a mark's report is read again, a day already marked would still be offered.
  const reportRead = report !== null && !loading;
  const canMark = !!term && reportRead && markableDay(day, term) && !chosen;

  const send = async (
    status: MarkKind,
    extra: { reason?: string; timein?: string | null; timeout?: string | null } = {},
  ) => {
    setForm(null);
    if (!term) return;
    await mark({
      date: dayInstant(day),
      status,
      student: studentId,
      term: term.id,
      reason: extra.reason ?? '',
      timein: extra.timein ?? null,
      timeout: extra.timeout ?? null,
      markedBy: markerFor(storedSignInType()),
    });
  };
  const markPresent = (timeIn: TimeParts, timeOut: TimeParts | null) =>
    void send('PRESENT', {
      timein: timeOnDay(day, timeIn),
      timeout: timeOut ? timeOnDay(day, timeOut) : null,
    });

  const suspension = report?.autoSuspension ?? null;
  return (
    <KitPage title="Attendance" hint={term?.name ? `Current term: ${term.name}` : undefined}>
      {!term ? (
        <p className={styles.notice}>There is no current term, so no attendance can be shown.</p>
      ) : null}
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
      <div className={styles.layout}>
        <div className={styles.panels}>
          <Panel title="Attendance Stat">
            <DoughnutChart data={withStatusColours(report?.stat ?? [])} className={styles.chart} />
          </Panel>
          <Panel title="Late Stats">
            <DoughnutChart
              data={withStatusColours(report?.lateStat ?? [])}
              className={styles.chart}
            />
          </Panel>
          <Panel title="Alerts">
            <p className={styles.muted}>Nothing to show</p>
          </Panel>
          <Panel title="Auto Suspension">
            <dl className={styles.infoList}>
              <Info
                label="Current Consecutive Absence"
                value={suspension?.currentConsecutive ?? 0}
              />
              <Info label="Max Allowed" value={suspension?.maxAllowed ?? '-'} />
              <Info label="Exceeded" value={suspension?.exceeded ? 'True' : 'False'} />
            </dl>
          </Panel>
          <Panel title="Attendance Info">
            {chosen ? (
              <dl className={styles.infoList}>
                <Info label="Date" value={formatDate(recordDay(chosen))} />
                <Info label="Status" value={chosen.status} />
                <Info label="Timein" value={clock(chosen.timein)} />
                <Info label="Timeout" value={clock(chosen.timeout)} />
                <Info label="Late" value={chosen.late ? 'True' : 'False'} />
                <Info label="Marked By" value={chosen.markedBy || '-'} />
                <Info label="Reason" value={chosen.reason || '-'} />
              </dl>
            ) : (
              <p className={styles.muted}>Click on an attendance to see details</p>
            )}
          </Panel>
        </div>
        <aside className={styles.chooser}>
          <div className={styles.dayBar}>
            <KitButton kind="ghost" onClick={() => setDay(stepWeekday(day, -1))}>
              Previous day
            </KitButton>
            <KitButton kind="ghost" onClick={() => setDay(today)} disabled={isToday}>
              {isToday ? 'Today' : 'Go to today'}
            </KitButton>
            <KitButton kind="ghost" onClick={() => setDay(stepWeekday(day, 1))}>
              Next day
            </KitButton>
          </div>
          <p className={styles.dayText} data-testid="chosen-day">
            {`${WEEKDAY.format(day)} ${formatDate(day)}`}
          </p>
          <Calendar
            hideWeekEnds
            activeDate={dayInstant(day)}
            useActiveDate
            today={today}
            highlightedDates={datesWith('PRESENT', 'LATE')}
            fadedDates={datesWith('EXCUSED', 'SUSPENDED')}
            invalidDates={datesWith('ABSENT')}
            disabledDates={(d) => !inTerm(d, term)}
            onClick={(d) => setDay(midnight(d))}
          />
          {loading ? <p className={styles.muted}>Loading attendance…</p> : null}
          {canMark ? (
            <div className={styles.actions}>
              {notLater ? (
                <>
                  <KitButton onClick={() => setForm('present')}>Mark present</KitButton>
                  <KitButton kind="danger" onClick={() => void send('ABSENT')}>
                    Mark absent
                  </KitButton>
                </>
              ) : null}
              <KitButton kind="ghost" onClick={() => setForm('leave')}>
                Grant leave
              </KitButton>
            </div>
          ) : null}
        </aside>
      </div>
      {form === 'present' ? (
        <MarkPresentDialog
          day={day}
          term={term}
          withTimeOut={asksTimeOut(day, now(), closeTime)}
          onClose={() => setForm(null)}
          onSave={markPresent}
        />
      ) : null}
      {form === 'leave' ? (
        <GrantLeaveDialog
          onClose={() => setForm(null)}
          onSave={(reason) => void send('EXCUSED', { reason })}
        />
      ) : null}
    </KitPage>
  );
}
