// "View Attendance": the day's marks of the class as a chart, figures and a table, following
// marks made elsewhere as they arrive.
import { useId, type CSSProperties } from 'react';
import { attendanceStatusColour } from '@/config/attendanceStatusColours';
import { DoughnutChart } from '@/ui/charts';
import { clockHHMM, isSameUtcDay } from '@tvh/common/dates/utcDays';
import { KitDateInput } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { StudentAvatar } from '@/ui/students';
import type { StudentRow } from '@/ui/students/studentFacts';
import { useLiveRegister } from '../hooks/useLiveRegister';
import type { useRegisterDay } from '../hooks/useRegisterDay';
import {
  barWidth,
  liveFigures,
  recordFigures,
  recordsShown,
  type CountBar,
} from '../registerFigures';
import styles from './ClassRegister.module.css';

export interface RegisterGridProps {
  sectionId: string | null;
  dayKey: string;
  setDayKey: (day: string) => void;
  day: ReturnType<typeof useRegisterDay>;
  /** The class's students: one without a mark counts as not marked. */
  now: () => Date;
}

/** "Mon Oct 05": the start of the day's English date text. */
function dayTitle(dayKey: string): string {
  const [y, m, d] = dayKey.split('-').map(Number);
  return new Date(y, m - 1, d).toDateString().slice(0, 10);
}

function Bar({ bar }: { bar: CountBar }) {
  const width = barWidth(bar);
  return (
    <div className={styles.stat}>
      <span className={styles.statLabel}>{bar.label}</span>
      {width === null ? (
        <span className={styles.noData}>No data</span>
      ) : (
        <span className={styles.track} role="img" aria-label={`${bar.label} ${width}%`}>
          <span
            className={styles.fill}
            data-status={bar.label}
            style={
              { width: `${width}%`, '--status': attendanceStatusColour(bar.label) } as CSSProperties
            }
          />
        </span>
      )}
      <span className={styles.statValue}>{`${bar.value} / ${bar.total}`}</span>
    </div>
  );
}

function RateBar({ rate }: { rate: number | null }) {
  const width = rate === null ? 0 : Math.round(rate);
  return (
    <div className={styles.stat}>
      <span className={styles.statLabel}>Attendance rate</span>
      <span className={styles.track} role="img" aria-label={`Attendance rate ${width}%`}>
        <span className={styles.fill} style={{ width: `${width}%` }} />
      </span>
      <span className={styles.statValue}>{rate === null ? '0%' : `${rate}%`}</span>
    </div>
  );
}

const text = (v: unknown) => (typeof v === 'string' ? v : '');

/** "NOT_MARKED" → "Not marked": a stored status in the words a teacher reads. */
export function statusSentence(status: string): string {
  const words = status.trim().replace(/_+/g, ' ').toLowerCase();
  return words.charAt(0).toUpperCase() + words.slice(1);
}

// Stored as ISO timestamps; the table shows the local clock time a teacher would read.
const clockOf = (value: unknown) => clockHHMM(value) || text(value) || 'No record';

export function RegisterGrid({ sectionId, dayKey, setDayKey, day, now }: RegisterGridProps) {
  const pickId = useId();
  const live = useLiveRegister(sectionId, day.window, () => void day.reload());
  const shown = recordsShown(day.records, live.live);
  const figures =
    live.stats && isSameUtcDay(day.window.start, now())
      ? liveFigures(live.stats)
      : recordFigures(shown);

  return (
    <section className={styles.view} aria-label="View Attendance">
      <div className={styles.gridHead}>
        <h2 className={styles.dayTitle}>Attendance for {dayTitle(dayKey)}</h2>
        <label className={styles.dateField} htmlFor={pickId}>
          <span>Pick date</span>
          <KitDateInput
            id={pickId}
            value={dayKey}
            onChange={(e) => e.target.value && setDayKey(e.target.value)}
          />
        </label>
      </div>
      {day.firstLoading && day.loading ? (
        <p className={styles.loadingLine}>Loading attendance…</p>
      ) : (
        <div className={styles.figures}>
          <div className={styles.chartBox}>
            <DoughnutChart data={figures.chart} label="Attendance" />
          </div>
          <div className={styles.statistics}>
            <h3 className={styles.blockTitle}>Statistics</h3>
            {figures.bars.map((bar) => (
              <Bar key={bar.label} bar={bar} />
            ))}
            <RateBar rate={figures.rate} />
          </div>
        </div>
      )}
      {day.fetchStatus === 'loading' ? (
        <p className={styles.loadingLine}>Fetching from server…</p>
      ) : (
        <div className={styles.tableBox}>
          <table className={styles.table}>
            <thead>
              <tr>
                <th scope="col">S/N</th>
                <th scope="col">Student</th>
                <th scope="col">Status</th>
                <th scope="col">Time In</th>
                <th scope="col">Time Out</th>
              </tr>
            </thead>
            <tbody>
              {shown.map((record, i) => {
                const student = (record.student ?? {}) as StudentRow;
                const name = displayName(student);
                const status = text(record.status);
                return (
                  <tr key={String(record.id ?? i)}>
                    <td>{i + 1}</td>
                    <td>
                      <span className={styles.studentCell}>
                        <StudentAvatar student={student} />
                        <span className={styles.who}>
                          <span className={styles.name}>{name || 'No record'}</span>
                          <span className={styles.schoolId}>{text(student.studentId)}</span>
                        </span>
                      </span>
                    </td>
                    <td>
                      <span className={styles.statusWord} data-status={status}>
                        {statusSentence(status) || 'No record'}
                      </span>
                    </td>
                    <td>{clockOf(record.timein)}</td>
                    <td>{clockOf(record.timeout)}</td>
                  </tr>
                );
              })}
            </tbody>
          </table>
          {shown.length === 0 ? (
            <p className={styles.empty}>No attendance marked for this day</p>
          ) : null}
        </div>
      )}
    </section>
  );
}
