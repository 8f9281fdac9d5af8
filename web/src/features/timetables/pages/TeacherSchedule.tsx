// My Schedule: the teacher's week of lessons, today's lessons with their check-in, this term's
// lesson attendance and weekly load. Offline it shows the approved timetables on this computer.
import { Spinner } from '@/ui/components/Spinner';
import { KitBadge, KitButton, KitPage } from '@/ui/kit';
import { schoolDayText, type SchoolDayState } from '@tvh/common/schedule/schoolDayState';
import { useMySchedule, type AttendanceRate, type Workload } from '../hooks/useMySchedule';
import { dayName, hoursFigure, type ScheduledSlot, type TodaySlot } from '../mySchedule';
import styles from './TeacherSchedule.module.css';

type Schedule = ReturnType<typeof useMySchedule>;

function SlotCard({ slot, children }: { slot: ScheduledSlot; children?: React.ReactNode }) {
  const facility = slot.facility?.name;
  return (
    <div className={styles.slot}>
      <div className={styles.slotHead}>
        <span className={styles.slotPeriod}>Period {slot.period ?? ''}</span>
        {slot.timeStart ? (
          <span className={styles.slotTime}>
            {slot.timeStart}
            {slot.timeEnd ? ` – ${slot.timeEnd}` : ''}
          </span>
        ) : null}
      </div>
      <div className={styles.slotSubject}>{slot.subject?.name || slot.event || 'Class'}</div>
      <div className={styles.slotClass}>
        {slot.className}
        {facility ? ` · ${facility}` : ''}
      </div>
      {children}
    </div>
  );
}

function Notice({ s }: { s: Schedule }) {
  if (s.schedule?.fromThisComputer) {
    const where = s.online ? " (the server couldn't be reached)" : " (you're offline)";
    return (
      <p className={styles.notice} role="status">
        {`Showing the timetables saved on this computer${where}. Lesson topics and check-in need a connection.`}
      </p>
    );
  }
  if (s.failed && !s.schedule)
    return (
      <p className={styles.error} role="alert">
        Couldn&apos;t load your schedule.{' '}
        {s.online ? 'Please try again.' : 'You appear to be offline.'}
      </p>
    );
  return null;
}

function TodayPanel({ s }: { s: Schedule }) {
  if (!s.weekday || s.closed) {
    const text = schoolDayText(s.closed ?? { reason: 'WEEKEND', label: null });
    return (
      <section className={styles.panel} aria-label="Today">
        <h2 className={styles.panelTitle}>Today</h2>
        <p className={styles.muted}>{text}.</p>
      </section>
    );
  }
  return (
    <section className={styles.panel} aria-label="Today's Classes">
      <h2 className={styles.panelTitle}>Today&apos;s Classes</h2>
      {!s.online ? (
        <p className={styles.muted}>
          You&apos;re offline — check-in needs a connection. Your schedule below is from the last
          time you were online.
        </p>
      ) : null}
      {s.today.length === 0 ? (
        <p className={styles.muted}>No classes scheduled for you today.</p>
      ) : (
        <div className={styles.todayList}>
          {s.today.map((item: TodaySlot, i) => {
            const key = `${item.slot.period ?? 0}:${item.slot.classSection?.id ?? i}`;
            return (
              <SlotCard key={key} slot={item.slot}>
                {item.checkedIn ? (
                  <span className={styles.checkedIn}>✓ Checked in</span>
                ) : (
                  <KitButton
                    kind="primary"
                    disabled={!s.online || s.checkingIn === key}
                    onClick={() => void s.checkIn(item, key)}
                  >
                    {s.checkingIn === key ? 'Checking in…' : 'Check in'}
                  </KitButton>
                )}
              </SlotCard>
            );
          })}
        </div>
      )}
    </section>
  );
}

function AttendancePanel({ rate, loading }: { rate: AttendanceRate | null; loading: boolean }) {
  if (loading)
    return (
      <section className={styles.panel} aria-label="Attendance">
        <h2 className={styles.panelTitle}>Attendance</h2>
        <Spinner />
      </section>
    );
  const counts: Array<[string, number]> = [
    ['Present', rate?.present ?? 0],
    ['Absent', rate?.absent ?? 0],
    ['Excused', rate?.excused ?? 0],
  ];
  if ((rate?.scheduled ?? 0) > 0) counts.push(['Unrecorded', rate?.scheduled ?? 0]);
  const hasRate = typeof rate?.rate === 'number';
  return (
    <section className={styles.panel} aria-label="Attendance This Term">
      <h2 className={styles.panelTitle}>Attendance This Term</h2>
      {hasRate ? (
        <p className={styles.figure}>{`${Math.round((rate?.rate ?? 0) * 100)}%`}</p>
      ) : (
        <p className={styles.noRecords}>No records yet</p>
      )}
      <dl className={styles.counts}>
        {counts.map(([label, n]) => (
          <div key={label} className={styles.count}>
            <dt className={styles.countLabel}>{label}</dt>
            <dd className={styles.countValue}>{n}</dd>
          </div>
        ))}
      </dl>
    </section>
  );
}

const SHORT_DAYS: Array<[string, string]> = [
  ['MONDAY', 'Mon'],
  ['TUESDAY', 'Tue'],
  ['WEDNESDAY', 'Wed'],
  ['THURSDAY', 'Thu'],
  ['FRIDAY', 'Fri'],
];

function WorkloadPanel({ workload, loading }: { workload: Workload | null; loading: boolean }) {
  if (loading)
    return (
      <section className={styles.panel} aria-label="Workload">
        <h2 className={styles.panelTitle}>Workload</h2>
        <Spinner />
      </section>
    );
  const hours = new Map(
    (workload?.byDay ?? []).map((d) => [String(d.day).toUpperCase(), Number(d.hours) || 0]),
  );
  const largest = Math.max(1, ...hours.values());
  return (
    <section className={styles.panel} aria-label="Workload This Term">
      <h2 className={styles.panelTitle}>Workload This Term</h2>
      <div className={styles.loadFigures}>
        <p className={styles.loadFigure}>
          <span className={styles.figure}>{workload?.totalPeriods ?? 0}</span>
          <span>periods / week</span>
        </p>
        <p className={styles.loadFigure}>
          <span className={styles.figure}>{hoursFigure(Number(workload?.totalHours) || 0)}</span>
          <span>hours / week</span>
        </p>
      </div>
      <div className={styles.bars}>
        {SHORT_DAYS.map(([day, short]) => {
          const h = hours.get(day) ?? 0;
          return (
            <div key={day} className={styles.barRow}>
              <span className={styles.barLabel}>{short}</span>
              <progress className={styles.bar} max={largest} value={h} aria-label={short} />
              <span className={styles.barValue}>{hoursFigure(h)}h</span>
            </div>
          );
        })}
      </div>
    </section>
  );
}

function closedColumnText(closed: SchoolDayState): string {
  if (closed?.reason === 'HOLIDAY') return closed.label || 'Holiday';
  return 'No lessons today';
}

function WeekPanel({ s }: { s: Schedule }) {
  return (
    <section className={styles.panel} aria-label="Your Week">
      <h2 className={styles.panelTitle}>Your Week</h2>
      {s.loading ? (
        <p className={styles.muted}>Loading your schedule…</p>
      ) : (
        <div className={styles.week}>
          {(s.schedule?.days ?? []).map((d) => {
            const isToday = String(d.day).toUpperCase() === s.weekday;
            let body;
            if (isToday && s.closed)
              body = <p className={styles.muted}>{closedColumnText(s.closed)}</p>;
            else if (d.periods.length === 0) body = <p className={styles.muted}>—</p>;
            else
              body = d.periods.map((slot, i) => (
                <SlotCard key={`${slot.period ?? 0}:${slot.classSection?.id ?? i}`} slot={slot} />
              ));
            return (
              <div
                key={d.day}
                className={`${styles.day} ${isToday ? styles.today : ''}`}
                role="group"
                aria-label={dayName(d.day)}
                aria-current={isToday ? 'date' : undefined}
              >
                <h3 className={styles.dayName}>{dayName(d.day)}</h3>
                {body}
              </div>
            );
          })}
        </div>
      )}
    </section>
  );
}

export function TeacherSchedule({ now = () => new Date() }: { now?: () => Date }) {
  const s = useMySchedule(now);
  const title = (
    <span className={styles.title}>
      My Schedule {!s.online ? <KitBadge tone="warn">Offline</KitBadge> : null}
    </span>
  );
  return (
    <KitPage title={title}>
      <Notice s={s} />
      <div className={styles.top}>
        <TodayPanel s={s} />
        <AttendancePanel rate={s.rate} loading={s.rateLoading} />
        <WorkloadPanel workload={s.workload} loading={s.workloadLoading} />
      </div>
      <WeekPanel s={s} />
    </KitPage>
  );
}
