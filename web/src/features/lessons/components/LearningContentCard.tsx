// One piece of learning content in the list: its state, its students' use, and its actions.
import { KitBadge, KitButton, type KitBadgeTone } from '@/ui/kit';
import { counted } from '@tvh/common/naming/counted';
import {
  adminNote,
  cardActions,
  gradeRangeText,
  stateBadge,
  subjectLabel,
  typeLabel,
  type CardAction,
  type LearningContent,
  type LearningSubject,
  type StateBadge,
} from '../learning/contentModel';
import styles from './LearningContent.module.css';

const TONES: Record<StateBadge, KitBadgeTone> = {
  Published: 'ok',
  'Awaiting approval': 'warn',
  'Changes asked': 'bad',
  Draft: 'muted',
};

function usageLine(c: LearningContent, asTeacher: boolean, subjects: LearningSubject[]): string[] {
  const parts: string[] = [];
  if (!asTeacher && c.authorName) parts.push(`By ${c.authorName}`);
  if (c.type === 'MODULE') parts.push(counted(Number(c.itemCount ?? 0), 'item'));
  parts.push(gradeRangeText(c.gradeFrom ?? null, c.gradeTo ?? null));
  if (c.category) parts.push(subjectLabel(subjects, c.category));
  parts.push(counted(Number(c.viewCount ?? 0), 'view'));
  parts.push(counted(Number(c.likeCount ?? 0), 'like'));
  if (typeof c.averageRating === 'number') parts.push(`★ ${c.averageRating.toFixed(1)}`);
  return parts;
}

export function LearningContentCard({
  content,
  asTeacher,
  subjects,
  busy,
  onEdit,
  onDelete,
  onAction,
}: {
  content: LearningContent;
  asTeacher: boolean;
  subjects: LearningSubject[];
  busy: boolean;
  onEdit: () => void;
  onDelete: () => void;
  onAction: (action: CardAction) => void;
}) {
  const badge = stateBadge(content);
  const note = adminNote(content);
  return (
    <li className={styles.card} aria-label={content.title ?? undefined}>
      <div className={styles.cardHead}>
        <span className={styles.titleRow}>
          <strong>{content.title}</strong>
          <span className={styles.muted}>{typeLabel(content.type)}</span>
          <KitBadge tone={TONES[badge]}>{badge}</KitBadge>
        </span>
        <span className={styles.actions}>
          <KitButton kind="ghost" disabled={busy} onClick={onEdit}>
            Edit
          </KitButton>
          {cardActions(content, asTeacher).map((action) => (
            <KitButton
              key={action}
              kind={action === 'Publish' || action === 'Submit for approval' ? 'primary' : 'ghost'}
              busy={busy}
              onClick={() => onAction(action)}
            >
              {action}
            </KitButton>
          ))}
          <KitButton kind="danger" busy={busy} onClick={onDelete}>
            Delete
          </KitButton>
        </span>
      </div>
      <span className={styles.muted}>{usageLine(content, asTeacher, subjects).join(' · ')}</span>
      {note ? <p className={styles.notice}>{note}</p> : null}
    </li>
  );
}
