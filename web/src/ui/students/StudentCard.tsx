// A student in the directory's and the class's grid: photo, name and number, class, the term
// average as a ring with its band, the change against last term, attendance and conduct.
import type { CSSProperties } from 'react';
import { displayName } from '@tvh/common/naming/personName';
import {
  behaviourComment,
  cardBand,
  PERFORMANCE_COLOR as DEFAULT_COLOURS,
  termTrend,
} from './performanceBand';
import { StudentAvatar, type AvatarComponent } from './StudentAvatar';
import {
  attendanceRateOf,
  averageOf,
  departmentLabel,
  studentClassLabel,
  type StudentRow,
} from './studentFacts';
import { readableInk } from '../kit/readableInk';
import styles from './StudentCard.module.css';

export interface StudentCardProps {
  student: StudentRow;
  showClass?: boolean;
  classNames?: readonly string[];
  Avatar?: AvatarComponent;
  PERFORMANCE_COLOR?: Readonly<Record<string, string>>;
  onView?: (student: StudentRow) => void;
}

// Shapes take the colour itself; words take it as it reads on the card.
const tint = (colour: string) =>
  ({ '--tint': colour, '--tint-ink': readableInk(colour) }) as CSSProperties;

function Ring({ value, colour }: { value: number | null; colour: string }) {
  const radius = 16;
  const length = 2 * Math.PI * radius;
  const filled = value === null ? 0 : (Math.max(0, Math.min(100, value)) / 100) * length;
  return (
    <svg viewBox="0 0 40 40" className={styles.ring} style={tint(colour)} aria-hidden>
      <circle cx="20" cy="20" r={radius} className={styles.ringTrack} />
      {value !== null ? (
        <circle
          cx="20"
          cy="20"
          r={radius}
          className={styles.ringFill}
          strokeDasharray={`${filled} ${length}`}
          transform="rotate(-90 20 20)"
        />
      ) : null}
      <text x="20" y="24" className={styles.ringText}>
        {value === null ? '—' : `${Math.round(value)}%`}
      </text>
    </svg>
  );
}

// Science keeps the neutral chip colour.
const DEPARTMENT_COLOURS: Readonly<Record<string, string>> = {
  art: '#D97706',
  commercial: '#2563EB',
};

const count = (v: unknown) => (Array.isArray(v) ? v.length : Number(v) || 0);

export function StudentCard({
  student,
  showClass = false,
  classNames,
  Avatar = StudentAvatar,
  PERFORMANCE_COLOR = DEFAULT_COLOURS,
  onView,
}: StudentCardProps) {
  const average = averageOf(student);
  const band = cardBand(average, PERFORMANCE_COLOR);
  const trend = termTrend(student.averagePercentageDifference);
  const attendance = attendanceRateOf(student);
  const department = departmentLabel(student.department);
  const departmentKey =
    typeof student.department === 'string' ? student.department.toLowerCase() : '';
  const comment = behaviourComment(student.behavioralPoints);
  const infractions = count(student.infractions);
  const classLabel = showClass ? studentClassLabel(student, classNames) : '';
  const present = Number(student.attendancePresent) || 0;
  const late = Number(student.attendanceLate) || 0;
  const absent = Number(student.attendanceAbsent) || 0;
  return (
    <article className={styles.card}>
      <button type="button" className={styles.open} onClick={() => onView?.(student)}>
        <div className={styles.top}>
          <Avatar student={student} size="large" />
          <div className={styles.who}>
            <span className={styles.name}>{displayName(student)}</span>
            {student.studentId ? (
              <span className={styles.number}>{String(student.studentId)}</span>
            ) : null}
            {classLabel ? <span className={styles.classLabel}>{classLabel}</span> : null}
          </div>
          {department ? (
            <span
              className={styles.department}
              style={
                DEPARTMENT_COLOURS[departmentKey]
                  ? tint(DEPARTMENT_COLOURS[departmentKey])
                  : undefined
              }
            >
              {departmentKey === 'science' ? <span aria-hidden>⚡ </span> : null}
              {department}
            </span>
          ) : null}
        </div>
        <div className={styles.performance}>
          <Ring value={band ? average : null} colour={band?.colour ?? 'var(--line)'} />
          <div className={styles.figures}>
            {band ? (
              <span className={styles.band} style={tint(band.colour)}>
                {band.label}
              </span>
            ) : (
              <span className={styles.muted}>No grades recorded yet</span>
            )}
            {trend ? (
              <span className={styles.trend} style={tint(trend.colour)} title={trend.title}>
                {trend.direction === 'up' ? '▲ ' : trend.direction === 'down' ? '▼ ' : ''}
                {trend.text}
              </span>
            ) : null}
          </div>
        </div>
        <div className={styles.facts}>
          <span title={`${present} present · ${late} late · ${absent} absent this term`}>
            {attendance === null
              ? 'No attendance recorded yet'
              : `${Math.round(attendance)}% attendance`}
          </span>
          <span>{`${infractions} Infractions`}</span>
        </div>
        {comment ? <q className={styles.comment}>{comment}</q> : null}
      </button>
    </article>
  );
}
