// The class tab "Timetable": the class teacher fills the school's periods with lessons, saves a
// draft (also offline), submits it for approval and accepts changed periods.
import { useState } from 'react';
import { KitBadge, KitButton } from '@/ui/kit';
import { classLabel } from '@tvh/common/naming/classLabel';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { CellEditor } from './CellEditor';
import type { GridDay, GridPeriod } from './builderWeek';
import { freshnessLine, slotKey } from './slotChecks';
import {
  NOT_CLASS_TEACHER,
  useClassTimetable,
  type ActionOutcome,
  type ClassTimetableDeps,
} from './useClassTimetable';
import styles from './ClassTimetableBuilder.module.css';
import { ScreenLink } from '@/ui/layout/ScreenLink';
import { statusLabel } from '../review/reviewedTimetable';

const STATUS_TONE: Record<string, 'ok' | 'bad' | 'warn'> = {
  APPROVED: 'ok',
  DISAPPROVED: 'bad',
  PENDING: 'warn',
};

const firstCapital = (s: string) => s.charAt(0).toUpperCase() + s.slice(1).toLowerCase();

interface OpenCell {
  day: string;
  number: number;
  index: number;
}

export function ClassTimetableBuilder({ deps = {} }: { deps?: ClassTimetableDeps }) {
  const now = deps.now ?? (() => new Date());
  const t = useClassTimetable({ now });
  const [open, setOpen] = useState<OpenCell | null>(null);
  const [outcome, setOutcome] = useState<ActionOutcome | null>(null);

  if (!t.classSectionId) return <p className={styles.notice}>{NOT_CLASS_TEACHER}</p>;
  if (t.loading && !t.timetable)
    return <p className={styles.notice}>Loading your class timetable…</p>;
  if (t.loadError) return <p className={styles.notice}>{t.loadError}</p>;
  if (!t.timetable) return null;

  const tt = t.timetable;
  const hasPeriods = t.workingGrid.some((d) => d.periods.length > 0);
  const run = async (action: () => Promise<ActionOutcome>) => setOutcome(await action());

  const subjectLessons = (p: GridPeriod) => p.events.filter((e) => !!e.subject);
  const openCell = (day: GridDay, p: GridPeriod) => {
    if (p.fixed) {
      setOutcome({
        ok: false,
        message:
          "This is a fixed period set by the school (Timetables → Fixed Periods), so it can't be changed here.",
      });
      return;
    }
    setOpen({ day: day.day, number: p.number, index: 0 });
  };

  const openPeriod = open
    ? (t.workingGrid
        .find((d) => d.day === open.day)
        ?.periods.find((p) => p.number === open.number) ?? null)
    : null;
  const categoryOf = (id: string | undefined) =>
    (t.subjects.find((s) => s.id === id)?.category ?? '').toUpperCase();
  const tabs = openPeriod ? subjectLessons(openPeriod) : [];
  const allElectives =
    tabs.length > 0 && tabs.every((e) => categoryOf(e.subject?.id) === 'ELECTIVE');
  const showTabs = tabs.length >= 2 || allElectives;

  // Submitting sends a timetable back to pending: an approved one is only sent again once changed.
  const approvedAsIs = tt.status === 'APPROVED' && !t.dirty;
  const changes = t.constraintChanges;
  const removing = changes?.changes.some((c) => c.lessonRemoved) ?? false;

  return (
    <div className={styles.page}>
      <header className={styles.head}>
        <div className={styles.titleRow}>
          <h1 className={styles.title}>
            Class Timetable
            {tt.className ? ` — ${classLabel(tt.className, tt.section, { spelled: true })}` : ''}
          </h1>
          <KitBadge tone={STATUS_TONE[tt.status] ?? 'warn'}>{statusLabel(tt.status)}</KitBadge>
          {tt.syncStatus === 'CONFLICT' ? <KitBadge tone="bad">Has conflicts</KitBadge> : null}
          {!t.isOnline ? <KitBadge tone="muted">Offline</KitBadge> : null}
        </div>
        <div className={styles.actions}>
          <KitButton
            kind="ghost"
            busy={t.saving}
            disabled={!t.dirty}
            onClick={() => void run(t.save)}
            busyLabel="Saving…"
          >
            {t.dirty ? 'Save draft' : 'Saved'}
          </KitButton>
          <KitButton
            busy={t.submitting}
            disabled={!t.isOnline || approvedAsIs}
            title={
              !t.isOnline
                ? 'Submission needs a connection'
                : approvedAsIs
                  ? 'Already approved — change a lesson to submit again'
                  : undefined
            }
            onClick={() => void run(t.submit)}
            busyLabel="Submitting…"
          >
            Submit for approval
          </KitButton>
        </div>
      </header>

      {outcome ? (
        <p
          role="status"
          className={`${styles.message} ${outcome.ok ? '' : styles.messageBad}`.trim()}
        >
          {outcome.message}
        </p>
      ) : null}

      <p className={styles.freshness}>
        {freshnessLine(t.commitmentsVerified, t.commitmentsAsOf, now())}
      </p>

      {changes?.hasChanges ? (
        <section className={styles.changes} aria-label="Period changes">
          <h2>The school&apos;s periods have changed</h2>
          <p>
            {changes.changes.length} change{changes.changes.length === 1 ? '' : 's'} to accept. Your
            lessons stay in their periods
            {removing ? ', except where a period is removed or becomes fixed.' : '.'}
          </p>
          <ul>
            {changes.changes.map((c, i) => (
              <li key={i} className={c.lessonRemoved ? styles.removed : undefined}>
                {firstCapital(c.day)}: {c.message}
              </li>
            ))}
          </ul>
          <div>
            <KitButton
              disabled={!t.isOnline || t.acceptingChanges}
              title={t.isOnline ? undefined : 'Needs a connection'}
              onClick={() => void run(t.acceptConstraintChanges)}
            >
              {t.acceptingChanges ? 'Applying…' : 'Accept changes'}
            </KitButton>
          </div>
        </section>
      ) : null}

      {!hasPeriods ? (
        <p className={styles.notice}>
          {t.isOnline ? (
            <>
              There are no periods to fill in yet. The school admin needs to set up the
              school&apos;s periods (
              <ScreenLink to="/admin/timetables">Timetables → Fixed Periods</ScreenLink>) first;
              this page will then show the week&apos;s periods for you to fill in.
            </>
          ) : (
            "There are no periods to fill in yet. Connect to the internet to load the school's periods."
          )}
        </p>
      ) : (
        <div className={styles.scroller}>
          <div
            className={styles.grid}
            style={{ ['--days' as string]: String(t.workingGrid.length) }}
          >
            {t.workingGrid.map((day) => (
              <div key={day.day} className={styles.column}>
                <div className={styles.dayHead}>{firstCapital(day.day)}</div>
                {day.periods.map((p) => (
                  <PeriodCell
                    key={p.number}
                    day={day}
                    period={p}
                    state={t}
                    isOpen={open?.day === day.day && open.number === p.number}
                    onOpen={() => openCell(day, p)}
                  />
                ))}
              </div>
            ))}
          </div>
        </div>
      )}

      {open && openPeriod ? (
        <>
          {showTabs ? (
            <div className={styles.tabs} role="tablist">
              {tabs.map((e, i) => (
                <button
                  key={i}
                  type="button"
                  role="tab"
                  aria-selected={open.index === i}
                  className={`${styles.tab} ${open.index === i ? styles.tabActive : ''}`.trim()}
                  onClick={() => setOpen({ ...open, index: i })}
                >
                  {e.subject?.name || `Lesson ${i + 1}`}
                </button>
              ))}
              {allElectives ? (
                <button
                  type="button"
                  role="tab"
                  aria-selected={open.index === tabs.length}
                  className={`${styles.tab} ${open.index === tabs.length ? styles.tabActive : ''}`.trim()}
                  title="Electives are taught at the same time in different rooms"
                  onClick={() => setOpen({ ...open, index: tabs.length })}
                >
                  + Another elective
                </button>
              ) : null}
            </div>
          ) : null}
          <CellEditor
            day={open.day}
            period={openPeriod}
            index={open.index}
            subjects={t.classSubjects}
            teachers={t.teachers}
            facilities={t.facilities}
            teacherAvailable={t.teacherAvailable}
            teacherWarning={t.teacherWarning}
            facilityWarning={t.facilityWarning}
            onApply={(lesson) => {
              t.updateEvent(open.day, open.number, lesson, open.index);
              setOpen(null);
            }}
            onClose={() => setOpen(null)}
          />
        </>
      ) : null}
    </div>
  );
}

function PeriodCell({
  day,
  period,
  state,
  isOpen,
  onOpen,
}: {
  day: GridDay;
  period: GridPeriod;
  state: ReturnType<typeof useClassTimetable>;
  isOpen: boolean;
  onOpen: () => void;
}) {
  const first = period.events[0] ?? null;
  const teacherId = first?.teacher?.id ?? null;
  const tw = state.teacherWarning(teacherId, day.day, period.number);
  const fw = state.facilityWarning(first?.facility?.id ?? null, day.day, period.number);
  const clashed =
    !!teacherId && state.submitConflicts.includes(slotKey(teacherId, day.day, period.number));
  const knownWarning =
    (tw && tw.kind !== 'unverified') || (fw && fw.kind !== 'unverified') || clashed;
  const unverified = !knownWarning && (tw?.kind === 'unverified' || fw?.kind === 'unverified');
  const names = period.events
    .map((e) => e.subject?.name || e.event || 'Event')
    .map((n) => titleCase(n))
    .join(' / ');
  const teacher = first?.teacher
    ? displayName({ ...first.teacher }) ||
      displayName({ ...state.teachers.find((x) => x.id === first.teacher!.id) }) ||
      'Teacher set'
    : null;
  const classes = [
    styles.cell,
    period.events.length > 0 ? styles.filled : '',
    period.fixed ? styles.fixed : '',
    isOpen ? styles.open : '',
    clashed ? styles.clash : '',
  ]
    .filter(Boolean)
    .join(' ');
  return (
    <button
      type="button"
      className={classes}
      data-slot={`${day.day}-${period.number}`}
      data-clash={clashed ? 'true' : undefined}
      onClick={onOpen}
    >
      <span className={styles.cellHead}>
        P{period.number}
        {period.timeStart ? ` · ${period.timeStart}` : ''}
      </span>
      {period.events.length === 0 ? (
        <span>—</span>
      ) : (
        <>
          <span className={styles.lessonName}>{names}</span>
          {teacher ? <span className={styles.teacherName}>{teacher}</span> : null}
        </>
      )}
      {knownWarning ? (
        <span
          className={styles.dot}
          title={
            tw?.kind === 'unavailable' ? 'Teacher not available at this time' : 'Possible conflict'
          }
        >
          {tw?.kind === 'unavailable' ? 'Teacher not available at this time' : 'Possible conflict'}
        </span>
      ) : unverified ? (
        <span className={`${styles.dot} ${styles.dotUnverified}`}>Unverified (offline)</span>
      ) : null}
    </button>
  );
}
