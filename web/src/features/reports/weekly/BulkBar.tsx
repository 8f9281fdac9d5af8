// The bar over the list while rows are ticked: the bulk moves and delete.
import { KitButton } from '@/ui/kit';
import styles from '../components/ReportList.module.css';

export type BulkAction = 'review' | 'acknowledge' | 'send' | 'delete' | 'download';

export interface BulkBarProps {
  count: number;
  running: BulkAction | null;
  onRun: (action: BulkAction) => void;
  onClear: () => void;
}

const BUTTONS: [BulkAction, string, string][] = [
  ['review', 'Bulk Approve', 'Approve selected submitted reports'],
  ['acknowledge', 'Bulk Acknowledge', 'Acknowledge selected reviewed reports'],
  ['send', 'Bulk Send', 'Send selected reviewed/acknowledged reports to parents'],
  ['delete', 'Bulk Delete', 'Delete selected auto-generated or draft reports'],
  ['download', 'Download', 'Download the selected reports as one PDF'],
];

const BUSY_TEXTS: Partial<Record<BulkAction, string>> = {
  delete: 'Deleting…',
  download: 'Preparing…',
};
const busyText = (action: BulkAction) => BUSY_TEXTS[action] ?? 'Working…';

export function BulkBar({ count, running, onRun, onClear }: BulkBarProps) {
  if (count === 0) return null;
  return (
    <div className={styles.bulk} role="toolbar" aria-label="Bulk actions">
      <span className={styles.bulkCount}>{count} selected</span>
      {BUTTONS.map(([action, label, tip]) => (
        <KitButton
          key={action}
          kind={action === 'delete' ? 'danger' : 'ghost'}
          title={tip}
          busy={running !== null}
          onClick={() => onRun(action)}
        >
          {running === action ? busyText(action) : label}
        </KitButton>
      ))}
      <button
        type="button"
        className={styles.clear}
        title="Clear selection"
        aria-label="Clear selection"
        onClick={onClear}
      >
        ✕
      </button>
    </div>
  );
}
