// Copying another category's periods into the editor.
import { DialogFrame } from '@/ui/dialog/DialogFrame';
import { KitButton } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import type { CategoryWeek } from '../periodStorage';
import styles from './FixedPeriods.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';

function modified(value: unknown): string {
  if (typeof value !== 'string' || !value) return '—';
  return formatDate(value, true) || '—';
}

export function ReuseDialog({
  entries,
  onPick,
  onClose,
}: {
  entries: CategoryWeek[];
  onPick: (category: string) => void;
  onClose: () => void;
}) {
  return (
    <DialogFrame
      label="Timetable Constraints"
      title="Timetable Constraints"
      onClose={onClose}
      footer={
        <KitButton kind="ghost" onClick={onClose}>
          Close
        </KitButton>
      }
    >
      <p className={styles.note}>
        Select a timetable constraint to copy its periods into the editor.
      </p>
      {entries.length === 0 ? (
        <p className={styles.note}>
          No constraints available. Please create a timetable constraint first.
        </p>
      ) : (
        <table className={styles.table}>
          <thead>
            <tr>
              <th scope="col">Category</th>
              <th scope="col">Date Modified</th>
            </tr>
          </thead>
          <tbody>
            {entries.map((e) => (
              <tr key={e.category}>
                <td>
                  <button
                    type="button"
                    className={styles.linkButton}
                    onClick={() => onPick(e.category)}
                  >
                    {titleCase(e.category)}
                  </button>
                </td>
                <td>{modified(e.updatedAt)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </DialogFrame>
  );
}
