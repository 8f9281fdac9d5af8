// One assignment of the teacher's list: status, dates, counts and the actions its status allows.
import { KitButton, readableInk } from '@/ui/kit';
import {
  assignmentTypeLabel,
  assignmentStatusLook,
  dueLabel,
  isOverdue,
  OPENS_TITLE,
  opensLabel,
  sameStatus,
} from '../model/assignmentLabels';
import styles from './AssignmentCard.module.css';

export type AssignmentRow = Record<string, unknown> & {
  id?: unknown;
  title?: string;
  description?: string;
  status?: string;
  assignmentType?: string;
  dueDate?: string | null;
  opensAt?: string | null;
  weekNumber?: number | null;
  totalPoints?: number | null;
  submissionCount?: number | null;
  gradedCount?: number | null;
  averageScore?: number | null;
  isDirty?: number | boolean;
  subject?: { id?: string; name?: string } | null;
  class?: {
    id?: string;
    section?: string;
    class?: { id?: string; name?: string; status?: string } | null;
    status?: string;
  } | null;
};

export function StatusBadge({ status }: { status: unknown }) {
  const look = assignmentStatusLook(status);
  return (
    <span
      className={styles.badge}
      style={{
        color: readableInk(look.color),
        background: `${look.color}1a`,
        borderColor: `${look.color}55`,
      }}
    >
      {look.label}
    </span>
  );
}

/** "<class name> <section>", with " (graduated)" once the class is retired. */
export function classLabel(c: AssignmentRow['class']): string | null {
  if (!c) return null;
  const name = [c.class?.name, c.section].filter(Boolean).join(' ');
  if (!name) return null;
  const retired = [c.status, c.class?.status].some(
    (s) => String(s ?? '').toUpperCase() === 'RETIRED',
  );
  return retired ? `${name} (graduated)` : name;
}

export interface AssignmentCardProps {
  assignment: AssignmentRow;
  now: number;
  busy: boolean;
  onOpen: () => void;
  onPublish: () => void;
  onClose: () => void;
  onDelete: () => void;
  onSubmissions: () => void;
  onGrade: () => void;
}

export function AssignmentCard({
  assignment: a,
  now,
  busy,
  onOpen,
  onPublish,
  onClose,
  onDelete,
  onSubmissions,
  onGrade,
}: AssignmentCardProps) {
  const overdue = isOverdue(a, now);
  const opens = opensLabel(a.opensAt, now);
  const cls = classLabel(a.class);
  const pending = a.isDirty === true || a.isDirty === 1;
  return (
    <li className={`${styles.card} ${overdue ? styles.overdue : ''}`} aria-label={a.title}>
      <div className={styles.head}>
        <StatusBadge status={a.status} />
        {overdue ? <span className={styles.red}>Overdue</span> : null}
        <span className={styles.type}>{assignmentTypeLabel(a.assignmentType)}</span>
        {pending ? (
          <span className={styles.dot} title="Pending sync" aria-label="Pending sync" />
        ) : null}
      </div>
      <h3 className={styles.title}>{a.title}</h3>
      {a.description ? <p className={styles.description}>{a.description}</p> : null}
      <div className={styles.tags}>
        {a.subject?.name ? <span>📚 {a.subject.name}</span> : null}
        {cls ? <span>🏫 {cls}</span> : null}
        {a.weekNumber ? <span>📅 Week {a.weekNumber}</span> : null}
        <span className={overdue ? styles.red : undefined}>🗓 {dueLabel(a.dueDate, now)}</span>
        {opens ? <span title={OPENS_TITLE}>🔒 {opens}</span> : null}
      </div>
      <div className={styles.pills}>
        <span>{a.submissionCount ?? 0} submitted</span>
        <span>{a.gradedCount ?? 0} graded</span>
        {a.averageScore != null ? <span>avg {a.averageScore}%</span> : null}
        {a.totalPoints != null ? <span>{a.totalPoints} pts</span> : null}
      </div>
      <div className={styles.actions}>
        <KitButton kind="ghost" onClick={onOpen}>
          Open
        </KitButton>
        <KitButton kind="ghost" onClick={onSubmissions}>
          Submissions
        </KitButton>
        <KitButton kind="ghost" onClick={onGrade}>
          Grade
        </KitButton>
        {sameStatus(a.status, 'DRAFT') ? (
          <KitButton onClick={onPublish} busy={busy} busyLabel="…">
            Publish
          </KitButton>
        ) : null}
        {sameStatus(a.status, 'PUBLISHED') ? (
          <KitButton kind="ghost" onClick={onClose} busy={busy} busyLabel="…">
            Close
          </KitButton>
        ) : null}
        {sameStatus(a.status, 'CLOSED') ? (
          <KitButton onClick={onPublish} busy={busy}>
            Reopen
          </KitButton>
        ) : null}
        {sameStatus(a.status, 'DRAFT') || sameStatus(a.status, 'CLOSED') ? (
          <KitButton kind="danger" onClick={onDelete} busy={busy}>
            Delete
          </KitButton>
        ) : null}
      </div>
    </li>
  );
}
