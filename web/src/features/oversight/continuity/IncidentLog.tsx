// The incident's log: a box to add to it while the incident is open, and the entries newest
// first, each marked when written away from the server or not yet sent.
import { useState } from 'react';
import { CONTINUITY_LOG_KIND_LABELS, type ContinuityLogKind } from '@tvh/common/config/continuity';
import { shownAsLate, type ContinuityLogEntry } from '@tvh/common/continuity/incidentModel';
import { KitButton, KitField, KitSelect, KitTextArea } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import styles from './Continuity.module.css';

const CHOSEN_KINDS: readonly ContinuityLogKind[] = ['NOTE', 'DECISION', 'CHECK'];

export interface IncidentLogProps {
  log: ContinuityLogEntry[];
  /** The box is shown: the incident is not closed. */
  open: boolean;
  /** The kind may be chosen; others add notes only. */
  canManage: boolean;
  /** Entries without `receivedAt` are marked as not sent. */
  local: boolean;
  onAdd: (text: string, kind: ContinuityLogKind) => Promise<unknown>;
}

export function IncidentLog({ log, open, canManage, local, onAdd }: IncidentLogProps) {
  const [text, setText] = useState('');
  const [kind, setKind] = useState<ContinuityLogKind>('NOTE');
  const [saving, setSaving] = useState(false);
  const add = async () => {
    setSaving(true);
    const saved = await onAdd(text.trim(), kind);
    setSaving(false);
    if (saved) {
      setText('');
      setKind('NOTE');
    }
  };
  const entries = [...log].reverse();
  return (
    <section className={styles.panel} aria-label="Log">
      <h2 className={styles.sectionTitle}>Log</h2>
      {open ? (
        <div className={styles.logForm}>
          <KitField label="Add to the log">
            <KitTextArea
              value={text}
              maxLength={4000}
              placeholder="What happened, what was decided, what was checked"
              onChange={(e) => setText(e.target.value)}
            />
          </KitField>
          <div className={styles.logActions}>
            {canManage ? (
              <KitSelect
                aria-label="Kind of entry"
                value={kind}
                options={CHOSEN_KINDS.map((k) => [k, CONTINUITY_LOG_KIND_LABELS[k]] as const)}
                onChange={(e) => setKind(e.target.value as ContinuityLogKind)}
              />
            ) : null}
            <KitButton busy={saving} disabled={text.trim() === ''} onClick={add}>
              Add to log
            </KitButton>
          </div>
        </div>
      ) : null}
      {entries.length === 0 ? (
        <p className={styles.muted}>Nothing in the log yet.</p>
      ) : (
        <ol className={styles.log}>
          {entries.map((entry) => (
            <li key={entry.id} className={styles.logEntry}>
              <span className={styles.muted}>
                {formatDate(entry.deviceAt, true)} ·{' '}
                {CONTINUITY_LOG_KIND_LABELS[entry.kind] ?? entry.kind}
                {entry.byName ? ` · ${entry.byName}` : ''}
                {shownAsLate(entry) ? (
                  <span className={styles.mark} title="The time shown is the device's own.">
                    written offline
                  </span>
                ) : null}
                {local && !entry.receivedAt ? (
                  <span className={styles.mark}>not sent yet</span>
                ) : null}
              </span>
              <span className={styles.logText}>{entry.text}</span>
            </li>
          ))}
        </ol>
      )}
    </section>
  );
}
