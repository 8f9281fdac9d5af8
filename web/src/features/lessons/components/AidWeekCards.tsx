// One card a week, from week 1 to the last week that has an aid or a lesson note.
import styles from './LessonNotes.module.css';

export function AidWeekCards({
  count,
  lineOf,
  onOpen,
}: {
  count: number;
  lineOf: (week: number) => string;
  onOpen: (week: number) => void;
}) {
  return (
    <ul className={styles.cards}>
      {Array.from({ length: count }, (_, i) => i + 1).map((week) => (
        <li key={week}>
          <button
            type="button"
            className={styles.card}
            aria-label={`Week ${week}`}
            onClick={() => onOpen(week)}
          >
            <strong>Week {week}</strong>
            <span className={styles.snippet}>{lineOf(week)}</span>
          </button>
        </li>
      ))}
    </ul>
  );
}
