// An exam timetable, day by day, each paper with its time, subjects, classes and length.
import {
  namesOf,
  paperFacts,
  paperTime,
  type ExamTimetable,
} from '@tvh/common/exams/examTimetable';
import styles from './ExamTimetable.module.css';

export function TimetableView({ timetable }: { timetable: ExamTimetable }) {
  if (!timetable.days.length) return <p className={styles.note}>No papers yet.</p>;
  return (
    <ol className={styles.days}>
      {timetable.days.map((day) => (
        <li key={day.date} className={styles.day}>
          <p className={styles.dayLabel}>{day.label}</p>
          {namesOf(day.subjects) ? (
            <p className={styles.daySubjects}>{namesOf(day.subjects)}</p>
          ) : null}
          <ul className={styles.papers}>
            {day.papers.map((p) => (
              <li key={p.id} className={styles.paper}>
                <span className={styles.paperName}>
                  {p.name} <span className={styles.time}>{paperTime(p)}</span>
                </span>
                <span className={styles.paperSubjects}>
                  {namesOf(p.subjects) || 'No subjects yet'}
                </span>
                {paperFacts(p) ? <span className={styles.facts}>{paperFacts(p)}</span> : null}
              </li>
            ))}
          </ul>
        </li>
      ))}
    </ol>
  );
}
