import { RefreshCw } from 'lucide-react';
import { KitButton, KitTable, type KitColumn } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import type { PanelState } from '../hooks/useServerPanel';
import { messageLabel, numberShown, type MessageLogEntry } from '../messagingForm';
import { StatusChip } from './StatusChip';
import styles from './MessagingSection.module.css';

const COLUMNS: KitColumn<MessageLogEntry>[] = [
  { head: 'When', cell: (m) => formatDate(m.createdAt, true), width: '11rem' },
  { head: 'Message', cell: (m) => messageLabel(m) },
  { head: 'To', cell: (m) => numberShown(m.to) },
  {
    head: 'Status',
    cell: (m) => (
      <span className={styles.status}>
        <StatusChip status={m.status} />
        {m.error ? <span className={styles.error}>{m.error}</span> : null}
      </span>
    ),
  },
];

/** The last messages the school sent on WhatsApp, all of them or the failed ones only. */
export function MessageLog({
  state,
  failedOnly,
  onFailedOnly,
  onRefresh,
}: {
  state: PanelState<MessageLogEntry[]>;
  failedOnly: boolean;
  onFailedOnly: (next: boolean) => void;
  onRefresh: () => void;
}) {
  const rows = state.status === 'ready' ? state.data : [];
  if (!failedOnly && state.status === 'ready' && rows.length === 0) return null;
  return (
    <div className={styles.block}>
      <div className={styles.line}>
        <h3 className={styles.heading}>Recent WhatsApp messages</h3>
        <label className={styles.filter}>
          <input
            type="checkbox"
            checked={failedOnly}
            onChange={(e) => onFailedOnly(e.target.checked)}
          />
          Failed only
        </label>
        <KitButton kind="ghost" onClick={onRefresh}>
          <RefreshCw size={14} aria-hidden /> Refresh
        </KitButton>
      </div>
      <KitTable
        columns={COLUMNS}
        rows={rows}
        state={{
          loading: state.status === 'loading',
          error: state.status === 'failed' ? state.message : undefined,
        }}
        empty="No failed messages."
      />
    </div>
  );
}
