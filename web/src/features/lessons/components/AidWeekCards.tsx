// One card a week, from week 1 to the last week that has an aid or a lesson note. A card is
// named by all it shows, its week and its first line.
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
          <button type="button" className={styles.card} onClick={() => onOpen(week)}>
            <strong>Week {week}</strong>
            <span className={styles.snippet}>{lineOf(week)}</span>
          </button>
        </li>
      ))}
    </ul>
  );
}
