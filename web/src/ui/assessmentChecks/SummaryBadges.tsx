import { KitBadge } from '../kit';
import styles from './assessmentChecks.module.css';

/** "<n> need a reason", "<n> to check", "<n> advice". */
export function SummaryBadges({
  blocking,
  warnings,
  advice,
}: {
  blocking: number;
  warnings: number;
  advice: number;
}) {
  return (
    <div className={styles.summary}>
      <KitBadge tone={blocking > 0 ? 'bad' : 'ok'}>{blocking} need a reason</KitBadge>
      <KitBadge tone={warnings > 0 ? 'warn' : 'muted'}>{warnings} to check</KitBadge>
      <KitBadge tone="muted">{advice} advice</KitBadge>
    </div>
  );
}
