// One marked script in a set's list: the student, the mark, the review state and the actions
// the lock and the requests leave open.
import { GradeBadge, PercentageBar } from '@/ui/grades';
import { KitBadge, KitButton } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import {
  deletionPending,
  modificationPending,
  REVIEW_STATUS_TONES,
  reviewStatusLabel,
} from '../model/gradeRules';
import type { GradeRecord } from '../model/gradeTypes';
import styles from './GradeReview.module.css';

export interface GradeCardActions {
  open: (grade: GradeRecord) => void;
  remove: (grade: GradeRecord) => void;
  decideDeletion: (grade: GradeRecord, approve: boolean) => void;
  decideModification: (grade: GradeRecord, approve: boolean) => void;
}

export const studentNameOf = (grade: GradeRecord) => {
  const s = grade.student ?? {};
  const name = titleCase(`${s.firstName ?? ''} ${s.lastName ?? ''}`.trim());
  return name || String(s.studentId ?? '');
};

export function GradeCard({
  grade,
  admin,
  actions,
}: {
  grade: GradeRecord;
  admin: boolean;
  actions: GradeCardActions;
}) {
  const stop = (run: () => void) => (e: { stopPropagation: () => void }) => {
    e.stopPropagation();
    run();
  };
  const name = studentNameOf(grade);
  const status = String(grade.reviewStatus ?? '');
  const decisions = (kind: 'deletion' | 'modification') =>
    admin ? (
      <>
        <KitButton
          kind="primary"
          onClick={stop(() =>
            kind === 'deletion'
              ? actions.decideDeletion(grade, true)
              : actions.decideModification(grade, true),
          )}
        >
          Approve
        </KitButton>
        <KitButton
          kind="ghost"
          onClick={stop(() =>
            kind === 'deletion'
              ? actions.decideDeletion(grade, false)
              : actions.decideModification(grade, false),
          )}
        >
          Reject
        </KitButton>
      </>
    ) : null;
  return (
    <article
      className={styles.card}
      aria-label={`Grade of ${name}`}
      onClick={() => actions.open(grade)}
    >
      <div className={styles.student}>
        {grade.student?.image ? (
          <img className={styles.photo} src={grade.student.image} alt="" />
        ) : (
          <span className={styles.photo} aria-hidden="true" />
        )}
        <div>
          <p className={styles.name}>{name}</p>
          <p className={styles.meta}>
            {grade.student?.studentId ?? ''}
            {grade.cass?.name ? ` · ${grade.cass.name}` : ''}
          </p>
        </div>
      </div>
      <div className={styles.marks}>
        <GradeBadge percentage={grade.percentage} />
        <span className={styles.percent}>{grade.percentage ?? 0}%</span>
        <PercentageBar percentage={grade.percentage} small />
        <KitBadge tone={REVIEW_STATUS_TONES[status] ?? 'muted'}>
          {reviewStatusLabel(status)}
        </KitBadge>
      </div>
      <div className={styles.actions}>
        {deletionPending(grade) ? (
          <>
            <KitBadge tone="warn">Deletion pending</KitBadge>
            {decisions('deletion')}
          </>
        ) : null}
        {modificationPending(grade) ? (
          <>
            <KitBadge tone="warn">Modification pending</KitBadge>
            {decisions('modification')}
          </>
        ) : null}
        {deletionPending(grade) ? null : (
          <KitButton kind="danger" onClick={stop(() => actions.remove(grade))}>
            {admin ? 'Delete' : 'Request deletion'}
          </KitButton>
        )}
      </div>
    </article>
  );
}
