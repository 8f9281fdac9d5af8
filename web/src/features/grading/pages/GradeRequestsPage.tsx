// The administrator's queues of teachers' requests on marked scripts: to remove a grade, or to
// change a locked one once more.
import { GradeBadge } from '@/ui/grades';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton, KitPage } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { useGradeActions } from '../hooks/useGradeActions';
import type { GradeRecord } from '../model/gradeTypes';
import styles from '../components/GradeReview.module.css';

const KINDS = {
  deletion: {
    title: 'Grade Deletion Requests',
    field: 'deletionStatus',
    reason: 'deletionReason',
    none: 'No pending grade-deletion requests.',
    failed: "Couldn't load deletion requests. Please try again.",
  },
  modification: {
    title: 'Grade Modification Requests',
    field: 'modificationRequestStatus',
    reason: 'modificationRequestReason',
    none: 'No pending grade-modification requests.',
    failed: "Couldn't load modification requests. Please try again.",
  },
} as const;

export function GradeRequestsPage({ kind }: { kind: keyof typeof KINDS }) {
  const texts = KINDS[kind];
  const { items, loading, error, firstReadDone, reload } = useLoadFromDB<GradeRecord>({
    store: 'grade_records_with_details',
    filters: { [texts.field]: 'PENDING' },
    pageSize: 50,
  });
  const actions = useGradeActions({ reload });
  const decide = (grade: GradeRecord, approve: boolean) =>
    kind === 'deletion'
      ? actions.decideDeletion(grade, approve)
      : actions.decideModification(grade, approve);

  let body;
  if (error) body = <p role="alert">{texts.failed}</p>;
  else if (!items.length && (loading || !firstReadDone)) body = <p>Loading requests…</p>;
  else if (!items.length) body = <p className={styles.empty}>{texts.none}</p>;
  else
    body = (
      <div className={styles.list}>
        {items.map((g) => {
          const reason = g[texts.reason];
          return (
            <article key={g.id} className={styles.card} aria-label={displayName(g.student ?? {})}>
              <div>
                <p className={styles.name}>{displayName(g.student ?? {})}</p>
                <p className={styles.meta}>
                  {[
                    g.subject?.name ?? '',
                    `${g.percentage ?? 0}%`,
                    `${g.question?.totalPoints ?? '?'} pts`,
                  ].join(' · ')}
                </p>
                {typeof reason === 'string' && reason ? <p>&quot;{reason}&quot;</p> : null}
              </div>
              <div className={styles.toolbar}>
                <GradeBadge percentage={g.percentage} />
                <KitButton onClick={() => void decide(g, true)}>Approve</KitButton>
                <KitButton kind="ghost" onClick={() => void decide(g, false)}>
                  Reject
                </KitButton>
              </div>
            </article>
          );
        })}
      </div>
    );
  return (
    <KitPage title={texts.title} hint={items.length ? `${items.length} pending` : undefined}>
      {body}
    </KitPage>
  );
}

export const GradeDeletionRequestsPage = () => <GradeRequestsPage kind="deletion" />;
export const GradeModificationRequestsPage = () => <GradeRequestsPage kind="modification" />;
