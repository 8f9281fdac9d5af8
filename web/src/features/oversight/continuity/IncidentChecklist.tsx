// The incident's checklist, one panel per phase: tick, note, follow a link, add an item.
import { ExternalLink, Plus, StickyNote } from 'lucide-react';
import { useNavigate } from 'react-router-dom';
import {
  CONTINUITY_PHASE_LABELS,
  CONTINUITY_PHASES,
  type ContinuityPhase,
} from '@tvh/common/config/continuity';
import type { ContinuityChecklistItem } from '@tvh/common/continuity/buildIncidentChecklist';
import { KitButton } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import styles from './Continuity.module.css';
import { linkButton } from './incidentPageRules';

export interface IncidentChecklistProps {
  checklist: ContinuityChecklistItem[];
  base: string;
  /** Ticks, notes and new items are offered. */
  editable: boolean;
  onTick: (item: ContinuityChecklistItem, done: boolean) => void;
  onNote: (item: ContinuityChecklistItem) => void;
  onAddItem: (phase: ContinuityPhase) => void;
}

function ChecklistRow({
  item,
  base,
  editable,
  onTick,
  onNote,
}: Omit<IncidentChecklistProps, 'checklist' | 'onAddItem'> & { item: ContinuityChecklistItem }) {
  const navigate = useNavigate();
  const link = linkButton(item.link, base);
  return (
    <li className={styles.item}>
      <input
        type="checkbox"
        className={styles.itemBox}
        aria-label={item.label}
        checked={item.done}
        disabled={!editable}
        onChange={(e) => onTick(item, e.target.checked)}
      />
      <div className={styles.itemBody}>
        <span className={item.done ? styles.doneLabel : undefined}>{item.label}</span>
        {item.done ? (
          <span className={styles.muted}>
            Done {formatDate(item.doneAt, true)}
            {item.doneByName ? ` by ${item.doneByName}` : ''}
          </span>
        ) : null}
        {item.note ? <span className={styles.itemNote}>Note: {item.note}</span> : null}
        {link || editable ? (
          <span className={styles.itemActions}>
            {link ? (
              <KitButton kind="ghost" onClick={() => navigate(link.to)}>
                <ExternalLink size={14} aria-hidden /> {link.label}
              </KitButton>
            ) : null}
            {editable ? (
              <KitButton kind="ghost" onClick={() => onNote(item)}>
                <StickyNote size={14} aria-hidden /> {item.note ? 'Change note' : 'Add a note'}
              </KitButton>
            ) : null}
          </span>
        ) : null}
      </div>
    </li>
  );
}

export function IncidentChecklist(props: IncidentChecklistProps) {
  const { checklist, editable, onAddItem } = props;
  return (
    <>
      {CONTINUITY_PHASES.map((phase) => {
        const items = checklist.filter((i) => i.phase === phase);
        const label = CONTINUITY_PHASE_LABELS[phase];
        return (
          <section key={phase} className={styles.panel} aria-label={label}>
            <h2 className={styles.sectionTitle}>{label}</h2>
            {items.length === 0 ? (
              <p className={styles.muted}>No items.</p>
            ) : (
              <ul className={styles.items}>
                {items.map((item) => (
                  <ChecklistRow key={item.key} item={item} {...props} />
                ))}
              </ul>
            )}
            {editable ? (
              <KitButton kind="ghost" onClick={() => onAddItem(phase)}>
                <Plus size={14} aria-hidden /> Add an item
              </KitButton>
            ) : null}
          </section>
        );
      })}
    </>
  );
}
