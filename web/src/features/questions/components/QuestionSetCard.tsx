import { KitBadge, KitButton } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { statusBadgeOf } from '@tvh/common/questionSets/questionStatus';
import { subjectLabel } from '@tvh/common/questionSets/questionSetLabels';
import { type QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import { counted } from '@tvh/common/naming/counted';
import { toneOf } from './statusTone';
import styles from './QuestionSetLists.module.css';

const countedQuestions = (set: QuestionSet) =>
  (set.sections ?? []).reduce((n, s) => n + (s.questions?.length ?? 0), 0);

function lastComment(set: QuestionSet): string | null {
  if (set.status !== 'DISAPPROVED' || !set.comments?.length) return null;
  const last = set.comments[set.comments.length - 1];
  const when = new Date(last?.date ?? '');
  const date = Number.isNaN(when.getTime())
    ? ''
    : when.toLocaleDateString('en-GB', { day: 'numeric', month: 'short', year: 'numeric' });
  return `⚠ ${last?.comment || 'DISAPPROVED'} · ${date}`;
}

/** The line under a card's title: what the set holds and what it is for. */
export function cardLine(set: QuestionSet): string {
  const sections = set.sections?.length ?? 0;
  const parts = [
    counted(sections, 'section'),
    `${set.totalQuestions ?? countedQuestions(set)} Q`,
    `${set.totalPoints ?? '?'} pts`,
  ];
  if (Array.isArray(set.grades) && set.grades.length)
    parts.push(counted(set.grades.length, 'grade'));
  if (set.exam?.name) parts.push(set.exam.name);
  if (set.examType?.type) parts.push(titleCase(set.examType.type));
  if (typeof set.noOfGrades === 'number') parts.push(counted(set.noOfGrades, 'Response'));
  return parts.join(' · ');
}

export function QuestionSetCard({
  set,
  className,
  onOpen,
  onEdit,
  onDelete,
}: {
  set: QuestionSet;
  className: string;
  onOpen: () => void;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const warning = lastComment(set);
  const title = subjectLabel(set.subject?.name) || 'Unknown Subject';
  return (
    <li className={styles.card} onClick={onOpen}>
      <div className={styles.cardTop}>
        <KitBadge tone={toneOf(set.status)}>{statusBadgeOf(set.status).label}</KitBadge>
        <span>{set.paper ? titleCase(set.paper) : ''}</span>
      </div>
      <h2 className={styles.cardTitle}>
        {title}
        {className ? ` · ${className}` : ''}
      </h2>
      <p className={styles.cardLine}>{cardLine(set)}</p>
      {warning ? <p className={styles.warning}>{warning}</p> : null}
      <div className={styles.cardActions} onClick={(e) => e.stopPropagation()}>
        {set.status !== 'APPROVED' ? (
          <KitButton kind="ghost" onClick={onEdit}>
            ✎ Edit
          </KitButton>
        ) : null}
        <KitButton kind="danger" onClick={onDelete}>
          Delete
        </KitButton>
      </div>
    </li>
  );
}
