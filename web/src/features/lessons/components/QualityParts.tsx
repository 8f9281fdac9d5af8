// Small pieces every tab of the tracker draws the same way.
import { KitBadge } from '@/ui/kit';
import { TAUGHT_LABELS, type TaughtState } from '../quality/trackerModel';
import styles from './TeachingQuality.module.css';

/** The server's notes on how a table was worked out, under it. */
export function DataNotes({ notes }: { notes: readonly string[] }) {
  if (notes.length === 0) return null;
  return (
    <ul className={styles.notes} aria-label="About these figures">
      {notes.map((n) => (
        <li key={n}>{n}</li>
      ))}
    </ul>
  );
}

export function TaughtBadge({ state }: { state: TaughtState }) {
  const [label, tone] = TAUGHT_LABELS[state] ?? [state, undefined];
  return <KitBadge tone={tone}>{label}</KitBadge>;
}
