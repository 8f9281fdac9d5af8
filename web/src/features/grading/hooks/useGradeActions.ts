// Every action on a marked script, through the offline-first save of `grade_records`. None of
// them has a local record to fall back on: offline they report that nothing could be saved,
// except the administrator's delete, which removes the local copy and queues the removal.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback } from 'react';
import { DB } from '@/db';
import {
  GRADE_DELETE,
  RE_GRADE_RESPONSE,
  REQUEST_GRADE_MODIFICATION,
  REVIEW_GRADE,
  REVIEW_GRADE_DELETION,
  REVIEW_GRADE_MODIFICATION_REQUEST,
} from '../api/gradeReviewDocuments';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave, type MutationResult } from '@/ui/data/useOfflineSave';
import { useNotify } from '@/ui/kit';
import { actingAsAdmin, isLockedFor, LOCKED_TEXT } from '../model/gradeRules';
import type { GradeRecord } from '../model/gradeTypes';

const STORE = 'grade_records';
type Data = Record<string, unknown>;

export interface AdjustmentField {
  questionId: string;
  /** The adjusted-score field as typed: empty leaves the answer out. */
  score: string;
  feedback: string;
}

const refOf = (v: unknown): string | null =>
  typeof v === 'string'
    ? v
    : v && typeof v === 'object'
      ? (((v as Data).id as string) ?? null)
      : null;

/** An answer whose `success` is false counts as failed, with the server's words. */
const refusedUnlessSuccess = (field: string, fallback: string) => (r: MutationResult) => {
  const answer = r.data?.[field] as { success?: unknown; message?: unknown } | null | undefined;
  if (r.error || r.errors?.length || !answer || answer.success === true) return r;
  return {
    ...r,
    errors: [{ message: typeof answer.message === 'string' ? answer.message : fallback }],
  };
};

export function useGradeActions({ reload }: { reload?: () => unknown } = {}) {
  const client = useApolloClient();
  const notify = useNotify();
  const engine = useOptionalSyncEngine();
  const { save, removeRecord, isOnline } = useOfflineSave({ store: STORE, reload });
  const admin = actingAsAdmin();

  // A refusal throws with the server's message, which the save reports as a failure; a request
  // that never reached the server throws its lost connection, which the save keeps here.
  const send = useCallback(
    (mutation: DocumentNode, variables: Data): Promise<MutationResult> =>
      mutateOrThrow(client, mutation, variables).then((data) => ({ data })),
    [client],
  );

  // A refresh of the grades after a change the server made more of than it answered.
  const syncGrades = useCallback(() => {
    engine?.syncOne(STORE).catch(() => undefined);
  }, [engine]);

  const review = useCallback(
    async (grade: GradeRecord, input: Data) => {
      const saved = await save({
        mutate: () => send(REVIEW_GRADE, { input: { gradeId: grade.id, ...input } }),
        pickRecord: (data) => data.reviewGrade as Data | null,
        successMessage: 'Grade review saved',
      });
      if (saved !== false) syncGrades();
      return saved !== false;
    },
    [save, send, syncGrades],
  );

  /** Approving unchanged is allowed even on a locked grade. */
  const approveAsIs = useCallback(
    (grade: GradeRecord, feedback: string) =>
      review(grade, {
        adjustments: [],
        teacherOverallFeedback: feedback.trim() || 'Approved as-is.',
      }),
    [review],
  );

  const saveAdjustments = useCallback(
    async (grade: GradeRecord, fields: readonly AdjustmentField[], feedback: string) => {
      if (isLockedFor(grade, admin)) {
        notify('alert', LOCKED_TEXT);
        return false;
      }
      const adjustments = fields
        .filter((f) => f.score.trim() !== '')
        .map((f) => ({
          questionId: f.questionId,
          teacherAdjustedScore: Number(f.score),
          teacherFeedback: f.feedback,
        }));
      return review(grade, {
        adjustments,
        ...(feedback.trim() ? { teacherOverallFeedback: feedback.trim() } : {}),
      });
    },
    [admin, notify, review],
  );

  const regrade = useCallback(
    async (grade: GradeRecord, cassId: string | null) => {
      if (isLockedFor(grade, admin)) {
        notify('alert', LOCKED_TEXT);
        return false;
      }
      const full = ((await DB.get(STORE, grade.id).catch(() => null)) ?? grade) as GradeRecord;
      const saved = await save({
        mutate: () =>
          send(RE_GRADE_RESPONSE, {
            input: {
              gradeId: grade.id,
              submittedAnswers: (full.submittedAnswers ?? []).map((a) => ({
                id: a.id,
                answer: a.answer ?? '',
                sectionId: a.sectionId ?? null,
                subjectId: a.subjectId ?? null,
              })),
              studentId: refOf(grade.student) ?? refOf(full.student),
              questionId: refOf(grade.question) ?? grade.questionId ?? refOf(full.question),
              cassId,
            },
          }),
        pickRecord: (data) => {
          const r = data.reGradeResponse as Data | null;
          if (!r) return null;
          return { ...r, student: refOf(r.student), reviewedBy: refOf(r.reviewedBy) };
        },
        successMessage: 'Regrading completed successfully.',
      });
      if (saved !== false) syncGrades();
      return saved !== false;
    },
    [admin, notify, save, send, syncGrades],
  );

  const requestModification = useCallback(
    async (grade: GradeRecord, reason = '', { alertOnFailure = false } = {}) => {
      const saved = await save({
        mutate: async () =>
          refusedUnlessSuccess(
            'requestGradeModification',
            'Could not request modification permission.',
          )(
            await send(REQUEST_GRADE_MODIFICATION, {
              input: { gradeId: grade.id, ...(reason.trim() ? { reason: reason.trim() } : {}) },
            }),
          ),
        pickRecord: () => ({ id: grade.id, modificationRequestStatus: 'PENDING' }),
        successMessage: 'Modification requested — awaiting admin approval.',
      });
      if (saved === false) {
        if (alertOnFailure && isOnline)
          notify('alert', 'Could not request modification permission.');
        return false;
      }
      syncGrades();
      return true;
    },
    [isOnline, notify, save, send, syncGrades],
  );

  const decideModification = useCallback(
    async (grade: GradeRecord, approve: boolean) => {
      const saved = await save({
        mutate: async () =>
          refusedUnlessSuccess(
            'reviewGradeModificationRequest',
            'Could not save the decision.',
          )(
            await send(REVIEW_GRADE_MODIFICATION_REQUEST, {
              input: { gradeId: grade.id, approve },
            }),
          ),
        pickRecord: () =>
          approve
            ? { id: grade.id, modificationRequestStatus: 'NONE', modificationLock: 'OPEN' }
            : { id: grade.id, modificationRequestStatus: 'REJECTED' },
        successMessage: approve ? 'Modification approved' : 'Modification request rejected',
      });
      return saved !== false;
    },
    [save, send],
  );

  /**
   * The administrator's delete removes the grade (offline too: the removal is queued); a
   * teacher's asks for it.
   */
  const deleteGrade = useCallback(
    async (grade: GradeRecord, successMessage: string) => {
      if (admin)
        return removeRecord({
          mutate: () => send(GRADE_DELETE, { id: grade.id }),
          id: grade.id,
          successMessage,
        });
      const saved = await save({
        mutate: async () => {
          const r = await send(GRADE_DELETE, { id: grade.id });
          return r.data?.gradeDelete || r.error || r.errors?.length
            ? r
            : { ...r, errors: [{ message: 'Could not request the deletion.' }] };
        },
        pickRecord: () => ({ id: grade.id, deletionStatus: 'PENDING' }),
        successMessage: 'Deletion requested — awaiting admin approval.',
      });
      return saved !== false;
    },
    [admin, removeRecord, save, send],
  );

  const decideDeletion = useCallback(
    async (grade: GradeRecord, approve: boolean) => {
      const saved = await save({
        mutate: async () =>
          refusedUnlessSuccess(
            'reviewGradeDeletion',
            'Could not save the decision.',
          )(await send(REVIEW_GRADE_DELETION, { input: { gradeId: grade.id, approve } })),
        // The server has removed an approved one: the local row goes without a queued change.
        pickRecord: () => (approve ? null : { id: grade.id, deletionStatus: 'REJECTED' }),
        successMessage: approve ? 'Deletion approved' : 'Deletion request rejected',
      });
      if (saved === false) return false;
      if (approve) {
        await DB.removeMany(STORE, [grade.id]);
        await reload?.();
      }
      return true;
    },
    [reload, save, send],
  );

  return {
    admin,
    isOnline,
    approveAsIs,
    saveAdjustments,
    regrade,
    requestModification,
    decideModification,
    deleteGrade,
    decideDeletion,
  };
}
