// One award: what it is, whom it applies to, and, opened, the people holding it.
import { Trash2 } from 'lucide-react';
import { KitBadge, KitButton } from '@/ui/kit';
import { metricOf, roleLabel } from '../model/awardMetrics';
import { carriedName } from '../model/personRef';
import { isActiveAward, type AssignmentRecord, type AwardRecord } from '../model/records';
import styles from './community.module.css';
import { fullName } from '@tvh/common/naming/personName';

export function awardeeName(a: AssignmentRecord): string {
  const named = carriedName(a.awardeeResolved) ?? carriedName(a.awardee);
  const full = named ? fullName(named) : '';
  return full || 'Awardee';
}

export function AwardCard({
  award,
  held,
  open,
  onToggle,
  onAssign,
  onEdit,
  onDelete,
  onRemoveAssignment,
}: {
  award: AwardRecord;
  held: readonly AssignmentRecord[];
  open: boolean;
  onToggle: () => void;
  onAssign: () => void;
  onEdit: () => void;
  onDelete: () => void;
  onRemoveAssignment: (a: AssignmentRecord) => void;
}) {
  const metric = metricOf(award);
  return (
    <article className={`${styles.card} ${isActiveAward(award) ? '' : styles.inactive}`}>
      <button type="button" className={styles.cardHead} aria-expanded={open} onClick={onToggle}>
        <h3 className={styles.cardTitle}>{award.title}</h3>
        {award.isDirty ? (
          <span className={styles.dirty} title="Pending sync" aria-label="Pending sync" />
        ) : null}
      </button>
      {award.description ? <p className={styles.muted}>{award.description}</p> : null}
      <div className={styles.badges}>
        {award.category ? <KitBadge tone="info">{award.category}</KitBadge> : null}
        {(award.applicableTo ?? []).map((r) => (
          <KitBadge key={r}>{roleLabel(r)}</KitBadge>
        ))}
        {metric ? <KitBadge tone="ok">{metric.label}</KitBadge> : null}
      </div>
      <p className={styles.muted}>{held.length} awarded</p>
      {open ? (
        held.length === 0 ? (
          <p className={styles.muted}>Not assigned to anyone yet.</p>
        ) : (
          <ul className={styles.list}>
            {held.map((a) => (
              <li key={a.id} className={styles.listRow}>
                <span className={styles.who}>
                  <span className={styles.name}>{awardeeName(a)}</span>
                  <span className={styles.muted}>
                    {a.term?.name ?? ''}
                    {a.session?.year ? ` · ${a.session.year}` : ''}
                  </span>
                </span>
                <button
                  type="button"
                  className={styles.iconButton}
                  title="Remove assignment"
                  aria-label="Remove assignment"
                  onClick={() => onRemoveAssignment(a)}
                >
                  <Trash2 size={16} aria-hidden="true" />
                </button>
              </li>
            ))}
          </ul>
        )
      ) : null}
      <div className={styles.actions}>
        <KitButton onClick={onAssign}>Assign</KitButton>
        <KitButton kind="ghost" onClick={onEdit}>
          Edit
        </KitButton>
        <KitButton kind="danger" onClick={onDelete}>
          Delete
        </KitButton>
      </div>
    </article>
  );
}
