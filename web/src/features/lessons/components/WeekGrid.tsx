// One card per week: its status dot, topic text, and what needs attention (a conflict, a new
// topic, a colleague's lock, edits the server refused).
import { KitBadge, KitButton } from '@/ui/kit';
import type { WeekEditStatus } from '../hooks/useTeacherSchemeOfWork';
import { isConflict, lockLine, weekTopicText, type SchemeWeek } from '../scheme/schemeModel';
import styles from './Scheme.module.css';

const DOT_STATUSES = ['EMPTY', 'DRAFT', 'COMPLETE'];

export function WeekGrid({
  weeks,
  editable,
  flagged,
  queue,
  onOpen,
  onDiscard,
}: {
  weeks: SchemeWeek[];
  editable: (week: SchemeWeek) => boolean;
  flagged: (week: SchemeWeek) => boolean;
  queue: Record<string, WeekEditStatus>;
  onOpen: (week: SchemeWeek) => void;
  onDiscard: (weekId: string) => void;
}) {
  return (
    <ul className={styles.grid} aria-label="Weeks">
      {weeks.map((week) => {
        const status = DOT_STATUSES.includes(week.status) ? week.status : 'EMPTY';
        const failed = queue[week.id]?.failed ?? 0;
        const pendingTopic = week.topics.some((r) => r.topic?.status === 'PENDING_REVIEW');
        const lock = lockLine(week);
        const classes = [
          styles.card,
          editable(week) ? '' : styles.locked,
          flagged(week) ? styles.flagged : '',
        ].join(' ');
        return (
          <li key={week.id}>
            <article aria-label={`Week ${week.weekNumber}`} className={styles.rows}>
              <button type="button" className={classes} onClick={() => onOpen(week)}>
                <span className={styles.cardHead}>
                  <span className={`${styles.dot} ${styles[`dot${status}`] ?? ''}`} aria-hidden />
                  Week {week.weekNumber}
                </span>
                <span>{weekTopicText(week)}</span>
                <span className={styles.badges}>
                  {isConflict(week) ? (
                    <KitBadge tone="bad">Conflict — admin review</KitBadge>
                  ) : (
                    <>
                      {pendingTopic ? <KitBadge tone="info">New Entry</KitBadge> : null}
                      {lock ? <span className={styles.muted}>{lock}</span> : null}
                    </>
                  )}
                </span>
              </button>
              {failed > 0 ? (
                <span className={styles.badges}>
                  <KitBadge tone="bad">{`Couldn't sync (${failed})`}</KitBadge>
                  <KitButton kind="ghost" onClick={() => onDiscard(week.id)}>
                    Discard
                  </KitButton>
                </span>
              ) : null}
            </article>
          </li>
        );
      })}
    </ul>
  );
}
