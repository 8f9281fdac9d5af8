// What a mid-term report shows once opened: each subject's figures (average, performance,
// trend, the previous term, the class, CASS entries and homework) and the attendance line.
// The administrators' cards and the student's read-only view show the same body.
import { attendanceLineOf, subjectLinesOf } from './midTermCardLines';
import { looseJson, type WeeklyReport } from '../weekly/weeklyReportRecord';
import styles from './MidTermCard.module.css';

const DIRECTION_TONES: Record<string, string | undefined> = {
  IMPROVED: styles.up,
  DECLINED: styles.down,
};

export function MidTermCardBody({ report }: { report: WeeklyReport }) {
  const raw = looseJson(report.academicProgress);
  const subjects = (Array.isArray(raw) ? raw : []).map(subjectLinesOf);
  return (
    <div className={styles.body}>
      {subjects.length ? (
        <ul className={styles.subjects}>
          {subjects.map((s, i) => (
            <li key={`${s.name}-${i}`} className={styles.subject}>
              <div className={styles.subjectHead}>
                <strong>{s.name}</strong>
                <span>{s.figures}</span>
              </div>
              {s.trendNote ? <p className={styles.note}>{s.trendNote}</p> : null}
              {s.previousTerm ? (
                <p className={DIRECTION_TONES[s.previousTerm.direction] ?? styles.line}>
                  {s.previousTerm.text}
                </p>
              ) : null}
              {s.classLine ? <p className={styles.line}>{s.classLine}</p> : null}
              {s.cassTags.length ? (
                <ul className={styles.tags} aria-label={`${s.name} CASS`}>
                  {s.cassTags.map((tag, j) => (
                    <li key={`${tag}-${j}`} className={styles.tag}>
                      {tag}
                    </li>
                  ))}
                </ul>
              ) : null}
              {s.homework ? <p className={styles.line}>{s.homework}</p> : null}
            </li>
          ))}
        </ul>
      ) : (
        <p className={styles.note}>No subject progress recorded yet</p>
      )}
      <p className={styles.attendance}>{attendanceLineOf(report.behavioralNotes)}</p>
    </div>
  );
}
