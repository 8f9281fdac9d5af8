// The cards of a set's grades as the search, the status pill and the order leave them.
import { Spinner } from '@/ui/channel';
import type { GradeRecord } from '../model/gradeTypes';
import { GradeCard, type GradeCardActions } from './GradeCard';
import styles from './GradeReview.module.css';

export function GradeList({
  grades,
  admin,
  loading,
  loadingMore,
  error,
  actions,
}: {
  grades: readonly GradeRecord[];
  admin: boolean;
  loading: boolean;
  loadingMore: boolean;
  error: string | null;
  actions: GradeCardActions;
}) {
  if (loading && !grades.length)
    return (
      <div className={styles.empty}>
        <Spinner />
      </div>
    );
  if (!grades.length)
    return (
      <div className={styles.empty}>
        <span className={styles.emptyMark} aria-hidden="true">
          ◎
        </span>
        {error ?? 'No grades found'}
      </div>
    );
  return (
    <div className={styles.list}>
      {grades.map((g) => (
        <GradeCard key={g.id} grade={g} admin={admin} actions={actions} />
      ))}
      {loadingMore ? <p className={styles.meta}>Loading more grades…</p> : null}
    </div>
  );
}
