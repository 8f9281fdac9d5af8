// The staff screen "Result Changes": teachers' requests to change or remove a locked grade,
// decided by staff holding EDIT_RESULTS. It reads and writes the server only.
import { useApolloClient, useQuery } from '@apollo/client';
import { useState } from 'react';
import {
  GRADE_CHANGE_REQUESTS,
  REVIEW_GRADE_CHANGE,
  REVIEW_GRADE_REMOVAL,
} from '../api/gradeReviewDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitBadge, KitButton, KitPage, KitTable, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import styles from '../components/GradeReview.module.css';

interface ChangeRequest {
  gradeId: string;
  kind: string;
  studentName?: string | null;
  subjectName?: string | null;
  score?: number | null;
  total?: number | null;
  reason?: string | null;
  requestedByName?: string | null;
  requestedAt?: string | null;
}

const known = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n);

export function scoreText(r: Pick<ChangeRequest, 'score' | 'total'>): string {
  if (!known(r.score)) return '';
  return known(r.total) ? `${r.score} / ${r.total}` : String(r.score);
}

export function ResultChangesPage() {
  const client = useApolloClient();
  const notify = useNotify();
  const [busy, setBusy] = useState<string | null>(null);
  const { data, loading, error, refetch } = useQuery(GRADE_CHANGE_REQUESTS, {
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
  });
  const rows = data?.gradeChangeRequests ?? [];

  const decide = async (r: ChangeRequest, approve: boolean) => {
    const key = `${r.kind}-${r.gradeId}`;
    setBusy(key);
    try {
      const input = { gradeId: r.gradeId, approve };
      const result =
        r.kind === 'DELETE'
          ? (await mutateOrThrow(client, REVIEW_GRADE_REMOVAL, { input })).reviewGradeDeletion
          : (await mutateOrThrow(client, REVIEW_GRADE_CHANGE, { input }))
              .reviewGradeModificationRequest;
      if (result?.success === true) {
        notify('success', approve ? 'Request approved' : 'Request refused');
        await refetch();
      } else notify('error', result?.message || 'Could not save the decision.');
    } catch (err) {
      notify(
        'error',
        err instanceof Error && err.message ? err.message : 'Could not save the decision.',
      );
    } finally {
      setBusy(null);
    }
  };

  return (
    <KitPage
      title="Result Changes"
      hint="Teachers' requests to change or delete a locked grade. Approving a change unlocks the grade for one more edit. Needs an internet connection."
    >
      <KitTable<ChangeRequest>
        rows={rows}
        rowKey={(r) => `${r.kind}-${r.gradeId}`}
        state={{ loading, error }}
        empty="No requests are waiting."
        columns={[
          {
            head: 'Request',
            cell: (r) =>
              r.kind === 'DELETE' ? (
                <KitBadge tone="bad">Delete grade</KitBadge>
              ) : (
                <KitBadge tone="warn">Change grade</KitBadge>
              ),
          },
          {
            head: 'Student',
            cell: (r) => (
              <>
                <p className={styles.name}>{r.studentName || 'Student'}</p>
                <p className={styles.meta}>{r.subjectName ?? ''}</p>
              </>
            ),
          },
          { head: 'Score', cell: (r) => scoreText(r) },
          { head: 'Reason', cell: (r) => r.reason ?? '' },
          {
            head: 'Asked by',
            cell: (r) => (
              <>
                <p className={styles.name}>{r.requestedByName ?? ''}</p>
                <p className={styles.meta}>{formatDate(r.requestedAt)}</p>
              </>
            ),
          },
          {
            head: 'Decision',
            cell: (r) => (
              <div className={styles.toolbar}>
                <KitButton busy={busy !== null} onClick={() => void decide(r, true)}>
                  Approve
                </KitButton>
                <KitButton kind="ghost" busy={busy !== null} onClick={() => void decide(r, false)}>
                  Refuse
                </KitButton>
              </div>
            ),
          },
        ]}
      />
    </KitPage>
  );
}
