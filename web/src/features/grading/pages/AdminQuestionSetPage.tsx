// The administrator's page of one question set (/admin/questions/:id): the set to approve or
// disapprove while nobody has answered it, its grade page once marked scripts exist.
import { useCallback, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { PaperChecksPanel, PaperReportDialog, useAssessmentOverride } from '@/ui/assessmentChecks';
import { Spinner } from '@/ui/channel';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitButton, KitField, KitInput, KitModal, useNotify } from '@/ui/kit';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import { SectionView, useQuestionApproval } from '@/ui/questionSets';
import { type QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import { QuestionSetGradePage } from '../components/QuestionSetGradePage';
import styles from '../components/GradeReview.module.css';

export function AdminQuestionSetPage() {
  const { id = '' } = useParams();
  const navigate = useNavigate();
  const notify = useNotify();
  const online = useIsOnline();
  const engine = useOptionalSyncEngine();
  const { classNames } = useClassNames();
  const { items, loading, firstReadDone, reload } = useLoadFromDB<QuestionSet>({
    store: 'questions_with_details',
    id,
  });
  const set = items[0] ?? null;
  const { withOverride, sharedOverride, dialog } = useAssessmentOverride();
  const approval = useQuestionApproval({ reload, withOverride, sharedOverride });
  const [refetching, setRefetching] = useState(false);
  const [disapproving, setDisapproving] = useState(false);
  const [reason, setReason] = useState('');
  const [checking, setChecking] = useState(false);

  const refetch = useCallback(async () => {
    setRefetching(true);
    try {
      await engine?.syncOne('questions');
      await reload();
    } catch (err) {
      notify(
        'error',
        err instanceof Error && err.message ? err.message : 'Failed to refresh question',
      );
    } finally {
      setRefetching(false);
    }
  }, [engine, notify, reload]);

  if (set && Number(set.noOfGrades) > 0)
    return (
      <div className={styles.page}>
        <QuestionSetGradePage set={set} classNames={classNames} onRefresh={refetch} />
      </div>
    );
  if (!set && (loading || !firstReadDone))
    return (
      <div className={styles.page}>
        <Spinner />
      </div>
    );
  if (!set)
    return (
      <div className={styles.page}>
        <p>Question not found locally.</p>
        <KitButton onClick={() => void refetch()} disabled={refetching}>
          Refetch from server
        </KitButton>
      </div>
    );
  const status = String(set.status ?? '');
  const className = classNameOf(set.classNum ?? set.class, classNames);
  return (
    <div className={styles.page}>
      <div className={styles.heading}>
        <div>
          <h1 className={styles.title}>
            {`${titleCase(status)} ${titleCase(set.subject?.name ?? '')} ${titleCase(set.paper ?? '')} Question for ${className} class`}
          </h1>
          {approval.busy ? <p className={styles.meta}>Saving changes…</p> : null}
        </div>
        <div className={styles.toolbar}>
          <KitButton kind="ghost" onClick={() => navigate(`/admin/questions/edit/${set.id}`)}>
            Edit
          </KitButton>
          {status === 'APPROVED' ? null : (
            <KitButton
              busy={approval.busy}
              onClick={() => void approval.changeOne(set, 'APPROVED')}
            >
              Approve
            </KitButton>
          )}
          {status === 'DISAPPROVED' ? null : (
            <KitButton kind="danger" disabled={approval.busy} onClick={() => setDisapproving(true)}>
              Disapprove
            </KitButton>
          )}
          {online ? (
            <KitButton kind="ghost" onClick={() => setChecking(true)}>
              Check paper
            </KitButton>
          ) : null}
          <KitButton kind="ghost" disabled={refetching} onClick={() => void refetch()}>
            {refetching ? 'Refetching…' : 'Refetch'}
          </KitButton>
        </div>
      </div>
      {status !== 'DRAFT' ? <PaperChecksPanel paperId={set.id} /> : null}
      <p className={styles.label}>Total Points: {set.totalPoints ?? 0}</p>
      {(set.sections ?? []).map((s, i) => (
        <SectionView key={s.id} section={s} index={i} readOnly />
      ))}
      {disapproving ? (
        <KitModal
          title="Disapprove Question"
          onClose={() => setDisapproving(false)}
          saveLabel="Disapprove"
          canSave={reason.trim() !== '' && !approval.busy}
          saving={approval.busy}
          onSave={async () => {
            if (await approval.changeOne(set, 'DISAPPROVED', reason)) {
              setDisapproving(false);
              setReason('');
            }
          }}
        >
          <KitField label="Enter a reason">
            <KitInput autoFocus value={reason} onChange={(e) => setReason(e.target.value)} />
          </KitField>
        </KitModal>
      ) : null}
      {checking ? <PaperReportDialog paperId={set.id} onClose={() => setChecking(false)} /> : null}
      {dialog}
    </div>
  );
}
