// The teacher's first page: a greeting, their figures, today's lessons and what they have in
// hand, read from this computer's copy with a few server reads on top.
import type { ReactNode } from 'react';
import { Link, useNavigate } from 'react-router-dom';
import { isSameUtcDay } from '@tvh/common/dates/utcDays';
import { figureOnceRead } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { AssignedToYou } from '@/ui/oversight';
import { Upcoming } from '@/ui/schedule';
import { schoolDayText } from '@tvh/common/schedule/schoolDayState';
import {
  assignmentDot,
  attendanceFigures,
  attendancePill,
  classNameByLevel,
  draftsLine,
  greeting,
  periodState,
  questionSetDot,
  questionSetTitle,
  recentActivity,
  relativeAgo,
  signInChip,
  signInClock,
  sortedPeriods,
  subjectLabel,
  weekdayName,
  type DashboardSlot,
} from './dashboardModel';
import { useTeacherDashboard } from './useTeacherDashboard';
import styles from './TeacherDashboard.module.css';

type Rec = Record<string, unknown>;

const MISSING = '—';
const ASSIGNMENTS_SHOWN = 7;
const SETS_SHOWN = 6;
const ATTENDANCE_SHOWN = 5;

const teacherPath = (to: string) => `/teacher/${to}`;

const dayMonth = (value: unknown) => {
  const at = new Date(String(value ?? ''));
  return Number.isNaN(at.getTime())
    ? MISSING
    : at.toLocaleDateString('en-GB', { day: 'numeric', month: 'short' });
};

const countOrMissing = (n: number | null | undefined) =>
  n === null || n === undefined || !Number.isFinite(n) ? MISSING : String(n);

const isOverdueAssignment = (a: Rec, now: number) => {
  if (a.isOverdue === true || a.isOverdue === 1) return true;
  const due = new Date(String(a.dueDate ?? '')).getTime();
  return String(a.status ?? '').toUpperCase() === 'PUBLISHED' && !Number.isNaN(due) && due < now;
};

function Panel({
  title,
  link,
  loading,
  children,
}: {
  title: string;
  link?: { label: string; to: string };
  loading?: boolean;
  children: ReactNode;
}) {
  return (
    <section className={styles.panel} aria-label={title}>
      <div className={styles.panelHead}>
        <h2 className={styles.panelTitle}>{title}</h2>
        {link ? (
          <Link className={styles.panelLink} to={teacherPath(link.to)}>
            {link.label}
          </Link>
        ) : null}
      </div>
      {loading ? (
        <div className={styles.shimmer} aria-busy="true" aria-label={`Loading ${title}`}>
          <span />
          <span />
          <span />
        </div>
      ) : (
        children
      )}
    </section>
  );
}

const Empty = ({ children }: { children: ReactNode }) => <p className={styles.empty}>{children}</p>;

const Dot = ({ tone }: { tone: string }) => (
  <span className={`${styles.dot} ${styles[`dot_${tone}`]}`} aria-hidden="true" />
);

function Figure({
  label,
  value,
  sub,
  to,
  read = true,
}: {
  label: string;
  value: string;
  sub?: string;
  to?: string;
  /** False while the records it counts are still being read: their 0 is not the teacher's. */
  read?: boolean;
}) {
  const navigate = useNavigate();
  return (
    <button
      type="button"
      className={styles.figure}
      onClick={to ? () => navigate(teacherPath(to)) : undefined}
      disabled={!to}
    >
      <span className={styles.figureLabel}>{label}</span>
      <span className={styles.figureValue}>{figureOnceRead(read, value)}</span>
      {sub && read ? <span className={styles.figureSub}>{sub}</span> : null}
    </button>
  );
}

function Schedule({ periods, now }: { periods: DashboardSlot[]; now: Date }) {
  return (
    <ul className={styles.list}>
      {periods.map((p, i) => {
        const state = periodState(p, now);
        const topic = p.currentWeekTopic?.topic?.title;
        return (
          <li
            key={`${p.period ?? i}:${p.timeStart ?? ''}`}
            className={`${styles.row} ${state === 'NOW' ? styles.current : ''}`}
          >
            <span className={styles.time}>
              {(p.timeStart ?? MISSING).toLowerCase()} – {(p.timeEnd ?? MISSING).toLowerCase()}
            </span>
            <span className={styles.rowMain}>
              <span className={styles.rowTitle}>{p.subject?.name || p.event || 'Class'}</span>
              <span className={styles.rowSub}>
                {[p.className, p.facility?.name].filter(Boolean).join(' · ')}
              </span>
              {topic ? (
                <span className={styles.rowSub} title={p.currentWeekTopic?.objective ?? undefined}>
                  This week: {topic}
                </span>
              ) : null}
            </span>
            <span className={styles.tag}>
              {state === 'NOW' ? 'Now' : state === 'DONE' ? 'Done' : `P${p.period ?? ''}`}
            </span>
          </li>
        );
      })}
    </ul>
  );
}

export function TeacherDashboard({ now = () => new Date() }: { now?: () => Date }) {
  const navigate = useNavigate();
  const d = useTeacherDashboard(now);
  const today = now();
  const at = today.getTime();
  const teacher = d.teacher;
  const name = teacher ? staffDisplayName(teacher) : 'Teacher';
  const className = classNameByLevel(d.classes);

  const records = d.attendance.items as Rec[];
  const figures = attendanceFigures(records);
  const todays = records.find((r) => isSameUtcDay(r.date, today)) ?? null;
  const chip = signInChip(todays);

  const assignments = d.assignments.items as Rec[];
  const published = assignments.filter(
    (a) => String(a.status ?? '').toUpperCase() === 'PUBLISHED',
  ).length;
  const overdue = assignments.filter((a) => isOverdueAssignment(a, at)).length;
  const drafts = assignments.filter((a) => String(a.status ?? '').toUpperCase() === 'DRAFT').length;

  const sets = d.sets.items as Rec[];
  const subjects = Array.isArray(teacher?.subjects) ? (teacher.subjects as Rec[]) : [];
  const studentCount = d.classId
    ? d.students.items.length || d.students.total
    : (null as number | null);

  const weekday = weekdayName(today);
  const day = weekday ? d.schedule?.days?.find((x) => x.day === weekday) : undefined;
  const periods = d.closed || !day ? [] : sortedPeriods(day.periods ?? []);
  const activity = recentActivity(assignments, d.activityLog, at);

  return (
    <div className={styles.page}>
      <header className={styles.head}>
        <div className={styles.titles}>
          <h1 className={styles.greeting}>
            {greeting(today)}, {name || 'Teacher'}
          </h1>
          <div className={styles.chips}>
            {teacher?.department ? (
              <span className={styles.chip}>{titleCase(String(teacher.department))}</span>
            ) : null}
            {teacher?.specialization ? (
              <span className={styles.chip}>{String(teacher.specialization)}</span>
            ) : null}
            {chip ? <span className={`${styles.chip} ${styles.chipStrong}`}>{chip}</span> : null}
          </div>
        </div>
        <span className={styles.datePill}>
          {today.toLocaleDateString('en-GB', { weekday: 'short', day: 'numeric', month: 'short' })}
        </span>
      </header>

      <div className={styles.figures}>
        <Figure
          label="Students"
          value={countOrMissing(studentCount)}
          read={!d.classId || d.students.firstReadDone}
          sub="in your class"
          to={d.classId ? `class/${d.classId}/students` : undefined}
        />
        <Figure
          label="Questions"
          value={String(sets.length)}
          read={d.sets.firstReadDone && d.setTotals.read}
          sub={`${d.setTotals.approved} approved · ${d.setTotals.pending} pending`}
          to="questions"
        />
        <Figure
          label="Assignments"
          value={String(assignments.length)}
          read={d.assignments.firstReadDone}
          sub={`${published} active · ${overdue} overdue`}
          to="assignments"
        />
        <Figure
          label="Lesson Notes"
          value={String(d.lessonNotes.total || 0)}
          read={d.lessonNotes.firstReadDone}
          to="lessonNotes"
        />
        <Figure
          label="Attendance rate"
          value={figures.rate === null ? MISSING : `${figures.rate}%`}
          read={d.attendance.firstReadDone}
          sub={`${figures.present} present · ${figures.late} late`}
          to="attendance"
        />
        <Figure label="Subjects" value={String(subjects.length)} read={!!teacher} />
      </div>

      <div className={styles.aside}>
        <Upcoming />
        <AssignedToYou root="/teacher" />
      </div>

      <div className={styles.panels}>
        <Panel
          title="Today's Schedule"
          link={{ label: 'Full schedule', to: 'schedule' }}
          loading={d.scheduleLoading && d.online}
        >
          {periods.length ? (
            <Schedule periods={periods} now={today} />
          ) : (
            <Empty>{d.closed ? schoolDayText(d.closed) : 'No classes scheduled today'}</Empty>
          )}
        </Panel>

        <Panel
          title="Assignments"
          link={{ label: 'View all', to: 'assignments' }}
          loading={!d.assignments.firstReadDone}
        >
          {assignments.length === 0 ? (
            <Empty>No assignments yet</Empty>
          ) : (
            <>
              <ul className={styles.list}>
                {assignments.slice(0, ASSIGNMENTS_SHOWN).map((a) => {
                  const late = isOverdueAssignment(a, at);
                  return (
                    <li key={String(a.id)}>
                      <button
                        type="button"
                        className={styles.rowButton}
                        onClick={() => navigate(teacherPath(`assignments/${String(a.id)}`))}
                      >
                        <Dot tone={assignmentDot(a.status)} />
                        <span className={styles.rowMain}>
                          <span className={styles.rowTitle}>{String(a.title ?? '')}</span>
                          <span className={styles.rowSub}>
                            <span className={late ? styles.overdue : undefined}>
                              {dayMonth(a.dueDate)}
                            </span>
                            {late ? <span className={styles.overdueTag}>Overdue</span> : null}
                          </span>
                        </span>
                        <span className={styles.rowSub}>
                          {Number(a.submissionCount ?? 0)} submitted
                        </span>
                      </button>
                    </li>
                  );
                })}
              </ul>
              {draftsLine(drafts) ? <p className={styles.note}>{draftsLine(drafts)}</p> : null}
            </>
          )}
        </Panel>

        <Panel
          title="Question Bank"
          link={{ label: 'View all', to: 'questions' }}
          loading={!d.sets.firstReadDone}
        >
          {sets.length === 0 ? (
            <Empty>No question sets authored</Empty>
          ) : (
            <>
              <div className={styles.chips}>
                <span className={styles.chip}>{d.setTotals.approved} approved</span>
                <span className={styles.chip}>{d.setTotals.pending} pending</span>
                <span className={styles.chip}>{d.setTotals.disapproved} disapproved</span>
              </div>
              <ul className={styles.list}>
                {sets.slice(0, SETS_SHOWN).map((set) => {
                  const subject = (set.subject as Rec | null)?.name;
                  const extra = [
                    subject ? subjectLabel(subject) : '',
                    set.totalQuestions !== null && set.totalQuestions !== undefined
                      ? `${Number(set.totalQuestions)} Qs`
                      : '',
                    set.totalPoints !== null && set.totalPoints !== undefined
                      ? `${Number(set.totalPoints)} pts`
                      : '',
                  ].filter(Boolean);
                  return (
                    <li key={String(set.id)}>
                      <button
                        type="button"
                        className={styles.rowButton}
                        onClick={() => navigate(teacherPath(`questions/${String(set.id)}`))}
                      >
                        <Dot tone={questionSetDot(set.status)} />
                        <span className={styles.rowMain}>
                          <span className={styles.rowTitle}>
                            {questionSetTitle(set, className)}
                          </span>
                          <span className={styles.rowSub}>{extra.join(' · ')}</span>
                        </span>
                      </button>
                    </li>
                  );
                })}
              </ul>
            </>
          )}
        </Panel>

        <Panel
          title="My Attendance"
          link={{ label: 'Full history', to: 'attendance' }}
          loading={!d.attendance.firstReadDone}
        >
          {records.length === 0 ? (
            <Empty>No attendance recorded yet</Empty>
          ) : (
            <>
              <div className={styles.rate}>
                <span className={styles.rateTrack} aria-hidden="true">
                  <span className={styles.rateFill} style={{ width: `${figures.rate ?? 0}%` }} />
                </span>
                <span className={styles.rateText}>
                  {figures.rate === null ? MISSING : `${figures.rate}%`}
                </span>
              </div>
              <div className={styles.chips}>
                <span className={styles.chip}>{figures.present} Present</span>
                <span className={styles.chip}>{figures.late} Late</span>
                <span className={styles.chip}>{figures.absent} Absent</span>
              </div>
              <ul className={styles.list}>
                {records.slice(0, ATTENDANCE_SHOWN).map((r) => {
                  const pill = attendancePill(r.status);
                  return (
                    <li key={String(r.id)} className={styles.row}>
                      <span className={styles.time}>{dayMonth(r.date)}</span>
                      <span className={`${styles.pill} ${styles[`pill_${pill.tone}`]}`}>
                        {pill.label}
                      </span>
                      <span className={styles.rowSub}>{signInClock(r.signInTime)}</span>
                    </li>
                  );
                })}
              </ul>
            </>
          )}
        </Panel>

        <Panel title="Subjects">
          {subjects.length === 0 ? (
            <Empty>No subjects assigned</Empty>
          ) : (
            <ul className={styles.list}>
              {subjects.map((entry, i) => {
                const subject = entry.subject as Rec | string | null | undefined;
                const named =
                  (subject && typeof subject === 'object' ? subject.name : null) ||
                  entry.name ||
                  'Subject';
                const levels = Array.isArray(entry.classes) ? entry.classes : [];
                return (
                  <li key={i} className={styles.row}>
                    <span className={styles.rowMain}>
                      <span className={styles.rowTitle}>{subjectLabel(named)}</span>
                      <span className={styles.rowSub}>
                        {levels.map((l) => className(l)).join(' · ')}
                      </span>
                    </span>
                  </li>
                );
              })}
            </ul>
          )}
        </Panel>

        <Panel title="Recent Activity">
          {activity.length === 0 ? (
            <Empty>No recent activity</Empty>
          ) : (
            <ul className={styles.list}>
              {activity.map((item) => (
                <li key={item.key} className={styles.row}>
                  <span className={styles.rowMain}>
                    <span className={styles.rowTitle}>{item.label}</span>
                    <span className={styles.rowSub}>{item.sub}</span>
                  </span>
                  <span className={styles.rowSub}>{relativeAgo(item.at, at)}</span>
                </li>
              ))}
            </ul>
          )}
        </Panel>
      </div>
    </div>
  );
}
