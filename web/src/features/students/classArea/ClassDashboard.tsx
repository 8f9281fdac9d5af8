// The class dashboard: today's attendance, the class by sex, this week's reports and the
// assignments coming up.
import { useEffect, useMemo, useRef } from 'react';
import { useNavigate, useLocation } from 'react-router-dom';
import { withStatusColours } from '@/config/attendanceStatusColours';
import { DoughnutChart } from '@/ui/charts';
import { useTeacherClass } from '@/ui/classArea';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { figureOnceRead, KitButton } from '@/ui/kit';
import { Header } from '@/ui/listPage';
import { useClassNames } from '@/ui/naming/useClassNames';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { titleCase } from '@tvh/common/naming/textCase';
import { useFetchWhenEmpty } from '../hooks/useFetchWhenEmpty';
import { useClassAreaBase } from './ClassNav';
import {
  attendanceBreakdown,
  localDay,
  sexBreakdown,
  upcomingAssignments,
  weeklyReportSummary,
} from './classDashboard';
import styles from './ClassDashboard.module.css';

type Row = Record<string, unknown>;

export function ClassDashboard({ now = () => new Date() }: { now?: () => Date }) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const teacherArea = pathname.startsWith('/teacher/');
  const base = useClassAreaBase();
  const cls = useTeacherClass({ now });
  const { classNames } = useClassNames();
  const sectionId = cls.classSectionId;
  const today = localDay(now());

  const attendanceFilter = useMemo(
    () => ({
      classId: sectionId,
      date: { gte: `${today}T00:00:00.000Z`, lte: `${today}T23:59:59.999Z` },
    }),
    [sectionId, today],
  );
  const attendance = useLoadFromDB({
    store: 'attendance_with_details',
    filters: attendanceFilter,
    pageSize: 200,
    enabled: !!sectionId,
  });
  useFetchWhenEmpty('attendance', { class: sectionId, dateFrom: today }, attendance, {
    enabled: !!sectionId && cls.isOnline,
  });

  const reports = useLoadFromDB({
    store: 'weekly_reports',
    filters: useMemo(() => ({ classId: sectionId }), [sectionId]),
    pageSize: 500,
    enabled: !!sectionId,
  });
  // The list re-reads itself when the sync engine brings new weekly reports.
  const logged = useRef<string | null>(null);
  useEffect(() => {
    if (reports.error && logged.current !== reports.error) {
      logged.current = reports.error;
      console.error('[ClassDashboard] weekly reports:', reports.error);
    }
  }, [reports.error]);

  const assignments = useLoadFromDB({
    store: 'assignments_with_details',
    filters: useMemo(() => ({ classId: sectionId }), [sectionId]),
    pageSize: 300,
    enabled: !!sectionId,
  });

  const studentCount = cls.students.length;
  const attendanceSlices = useMemo(
    () => attendanceBreakdown(attendance.items, studentCount),
    [attendance.items, studentCount],
  );
  const sexSlices = useMemo(() => sexBreakdown(cls.students), [cls.students]);
  const week = weeklyReportSummary(studentCount, reports.items, now());
  const upcoming = upcomingAssignments(assignments.items, now());

  const section = cls.classSection as Row | null;
  const classRow = (section?.class ?? null) as Row | null;
  const className =
    classRow?.classNum !== undefined && classRow?.classNum !== null && classNames.length
      ? classNameOf(classRow.classNum, classNames)
      : titleCase(classRow?.name ?? '', true);

  return (
    <div className={styles.dashboard}>
      <Header
        title="Dashboard"
        clxName={className}
        classSection={section ? String(section.section ?? '') : ''}
        term={cls.term}
        isOnline={cls.isOnline}
        loading={cls.loading}
      />
      <div className={styles.charts}>
        <section className={styles.card}>
          <div className={styles.cardHead}>
            <h2>Attendance</h2>
            <KitButton kind="ghost" onClick={() => navigate(`${base}/attendance`)}>
              See all
            </KitButton>
          </div>
          <DoughnutChart
            data={withStatusColours(attendanceSlices)}
            total={figureOnceRead(cls.studentsRead, studentCount)}
            label="Students"
          />
          <p className={styles.caption}>
            {now().toLocaleDateString('en-GB', {
              weekday: 'long',
              day: 'numeric',
              month: 'long',
              year: 'numeric',
            })}
          </p>
        </section>
        <section className={styles.card}>
          <div className={styles.cardHead}>
            <h2>Students</h2>
            <KitButton kind="ghost" onClick={() => navigate(`${base}/students`)}>
              See all
            </KitButton>
          </div>
          <DoughnutChart data={sexSlices} total={figureOnceRead(cls.studentsRead, studentCount)} />
        </section>
      </div>
      <div className={styles.charts}>
        <section className={styles.card}>
          <div className={styles.cardHead}>
            <h2>Weekly reports</h2>
            <span className={styles.caption}>{week.week}</span>
          </div>
          <p className={styles.line}>{week.line}</p>
          {studentCount > 0 ? (
            <KitButton onClick={() => navigate(`${base}/weekly-reports`)}>{week.button}</KitButton>
          ) : null}
        </section>
        <section className={styles.card}>
          <div className={styles.cardHead}>
            <h2>Upcoming assignments</h2>
            {teacherArea ? (
              <KitButton kind="ghost" onClick={() => navigate('/teacher/assignments')}>
                Give an assignment
              </KitButton>
            ) : null}
          </div>
          {upcoming.length === 0 ? (
            <p className={styles.caption}>No upcoming assignments</p>
          ) : (
            <ul className={styles.assignments}>
              {upcoming.slice(0, 4).map((a) => (
                <li
                  key={a.id}
                  className={a.soon ? `${styles.assignment} ${styles.soon}` : styles.assignment}
                >
                  <span>{[a.title, a.subject].filter(Boolean).join(' · ')}</span>
                  <span className={styles.due}>{a.label}</span>
                </li>
              ))}
              {upcoming.length > 4 ? (
                <li className={styles.caption}>{`+${upcoming.length - 4} more`}</li>
              ) : null}
            </ul>
          )}
        </section>
      </div>
    </div>
  );
}
