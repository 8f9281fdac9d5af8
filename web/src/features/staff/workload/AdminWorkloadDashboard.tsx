// "Teaching Load": the week's periods and hours per teacher, ranked, with each teacher's week.
import { dayTitle } from '@/ui/availability';
import { DialogFrame } from '@/ui/dialog/DialogFrame';
import { KitPage } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { useAdminWorkload } from './useAdminWorkload';
import { barPercent, loadMark, type TeacherWeek } from './workloadFigures';
import styles from './AdminWorkloadDashboard.module.css';

const SCHOOL_DAYS = new Set(['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY']);

function WeekColumns({ week }: { week: TeacherWeek }) {
  return (
    <div className={styles.week}>
      {week.days.map((d) => (
        <section key={d.day} className={styles.day} aria-label={d.day}>
          <h3 className={styles.dayName}>{SCHOOL_DAYS.has(d.day) ? dayTitle(d.day) : d.day}</h3>
          {d.periods.length === 0 ? (
            <span className={styles.none}>—</span>
          ) : (
            d.periods.map((p, i) => (
              <div key={`${p.period}-${i}`} className={styles.lesson}>
                <span className={styles.lessonPeriod}>P{p.period}</span>
                <span>{p.subject?.name || p.event || 'Class'}</span>
                {p.className ? <span className={styles.lessonClass}>{p.className}</span> : null}
              </div>
            ))
          )}
        </section>
      ))}
    </div>
  );
}

export function AdminWorkloadDashboard() {
  const load = useAdminWorkload();
  const { stats, teachers } = load;
  const week = load.activeSchedule;
  const blocks: Array<[string, number]> = stats
    ? [
        ['teachers', stats.teacherCount],
        ['avg periods', stats.avgPeriods],
        ['busiest', stats.maxPeriods],
        ['lightest', stats.minPeriods],
      ]
    : [];

  return (
    <KitPage title="Teaching Load">
      {load.error ? (
        <p className={styles.error} role="alert">
          Couldn&apos;t load workload data. Please try again.
        </p>
      ) : null}
      {load.fromDevice && teachers.length > 0 ? (
        <p className={styles.notice} role="status">
          Showing the schedules saved on this device. Connect to see the latest, with class names in
          each teacher&apos;s week.
        </p>
      ) : null}
      {blocks.length ? (
        <div className={styles.stats}>
          {blocks.map(([label, value]) => (
            <div key={label} className={styles.stat} role="group" aria-label={label}>
              <span className={styles.statValue}>{value}</span>
              <span className={styles.statLabel}>{label}</span>
            </div>
          ))}
        </div>
      ) : null}
      <div className={styles.panel}>
        {teachers.length === 0 ? (
          <p className={styles.empty}>
            {load.loading
              ? 'Loading workload…'
              : 'No workload data yet — approve some class timetables first.'}
          </p>
        ) : (
          <ul className={styles.ranks}>
            {teachers.map((row) => {
              const mark = stats ? loadMark(row.totalPeriods, stats.avgPeriods) : null;
              const width = barPercent(row.totalPeriods, stats?.maxPeriods ?? 0);
              return (
                <li key={row.teacher.id}>
                  <button
                    type="button"
                    className={styles.rank}
                    onClick={() => load.openTeacher(row.teacher.id)}
                  >
                    <span className={styles.name}>{staffDisplayName(row.teacher)}</span>
                    <span className={styles.track}>
                      <span
                        className={mark ? styles[mark] : styles.bar}
                        data-load={mark ?? 'normal'}
                        style={{ width: `${width}%` }}
                      />
                    </span>
                    <span className={styles.figure}>{row.totalPeriods}</span>
                    <span className={styles.hours}>{row.totalHours}h</span>
                  </button>
                </li>
              );
            })}
          </ul>
        )}
      </div>
      {load.activeTeacherId ? (
        <DialogFrame
          label="Teacher week"
          title={week?.teacher ? `${staffDisplayName(week.teacher)} — Week` : 'Teacher Week'}
          onClose={load.closeTeacher}
          size="large"
        >
          {week ? (
            <WeekColumns week={week} />
          ) : load.scheduleLoading ? (
            <p className={styles.empty}>Loading schedule…</p>
          ) : (
            <p className={styles.empty}>No schedule found.</p>
          )}
        </DialogFrame>
      ) : null}
    </KitPage>
  );
}
