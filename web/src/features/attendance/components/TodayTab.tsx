import { KitButton } from '@/ui/kit';
import { LOCATION_NOTE } from '../deviceLocation';
import type { Busy, SchoolTimes } from '../hooks/useMyAttendance';
import { shortTime, todayStateOf, type AttendanceDay } from '../myAttendanceFigures';
import { staffStatusLabel } from '../staffAttendanceStatus';
import type { MarkStatus } from './MarkDayDialog';
import { StatusPill } from './StatusPill';
import styles from './MyAttendance.module.css';

const setting = (v: unknown) => (typeof v === 'string' && v ? v : '—');

export function TodayTab({
  today,
  settings,
  busy,
  onSignIn,
  onSignOut,
  onMark,
}: {
  today: AttendanceDay | null;
  settings: SchoolTimes | null;
  busy: Busy;
  onSignIn: () => void;
  onSignOut: () => void;
  onMark: (status: MarkStatus) => void;
}) {
  const state = todayStateOf(today);
  const disabled = busy !== null;
  return (
    <div className={styles.todayGrid}>
      <section className={styles.card} aria-labelledby="today-title">
        <div className={styles.cardHead}>
          <h2 id="today-title" className={styles.cardTitle}>
            Today&apos;s Attendance
          </h2>
          <StatusPill status={today?.status ?? 'NOT_MARKED'} />
        </div>
        {today?.late ? <p className={styles.lateLine}>Late arrival</p> : null}
        <dl className={styles.times}>
          <div>
            <dt>Signed in</dt>
            <dd>{shortTime(today?.signInTime)}</dd>
          </div>
          {today?.signOutTime ? (
            <div>
              <dt>Signed out</dt>
              <dd>{shortTime(today.signOutTime)}</dd>
            </div>
          ) : null}
          {today?.signOutTime && typeof today.hoursWorked === 'number' ? (
            <div>
              <dt>Hours worked</dt>
              <dd>{`${today.hoursWorked}h`}</dd>
            </div>
          ) : null}
        </dl>
        <div className={styles.actions}>
          {state.kind === 'none' ? (
            <>
              <KitButton disabled={disabled} onClick={onSignIn}>
                Sign In
              </KitButton>
              <KitButton kind="ghost" disabled={disabled} onClick={() => onMark('ON_LEAVE')}>
                Mark On Leave
              </KitButton>
              <KitButton kind="ghost" disabled={disabled} onClick={() => onMark('EXCUSED')}>
                Mark Excused
              </KitButton>
            </>
          ) : null}
          {state.kind === 'signedIn' ? (
            <KitButton disabled={disabled} onClick={onSignOut}>
              Sign Out
            </KitButton>
          ) : null}
          {state.kind === 'complete' ? (
            <p className={styles.done}>Attendance complete for today</p>
          ) : null}
          {state.kind === 'markedOtherwise' ? (
            <p className={styles.done}>
              Marked as <strong>{staffStatusLabel(state.status)}</strong>
            </p>
          ) : null}
        </div>
        {busy ? (
          <p className={styles.busy} role="status">
            {busy}
          </p>
        ) : null}
        {state.kind === 'none' && settings?.geofencingEnabled !== false ? (
          <p className={styles.note}>{LOCATION_NOTE}</p>
        ) : null}
        {today?.reason ? <p className={styles.reason}>{today.reason}</p> : null}
      </section>
      {settings ? (
        <section className={styles.card} aria-labelledby="schedule-title">
          <h2 id="schedule-title" className={styles.cardTitle}>
            School Schedule
          </h2>
          <dl className={styles.times}>
            <div>
              <dt>Late after</dt>
              <dd>{setting(settings.markLateAfter)}</dd>
            </div>
            <div>
              <dt>Absent after</dt>
              <dd>{setting(settings.markAbsentAfter)}</dd>
            </div>
            <div>
              <dt>Close time</dt>
              <dd>{setting(settings.closeTime)}</dd>
            </div>
          </dl>
          <p className={styles.note}>
            Sign in before the late cutoff to avoid being marked late. If you can&apos;t make it,
            mark yourself as On Leave or Excused.
          </p>
        </section>
      ) : null}
    </div>
  );
}
