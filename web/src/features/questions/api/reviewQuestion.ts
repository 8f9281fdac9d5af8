// The administrator's review of one question set for a paper: approved or disapproved on the
// server (with an override reason when the quality checks ask for one), kept here as answered.
import { REVIEW_QUESTION } from './questionReviewDocuments';
import type { OverrideRunner } from '@/ui/assessmentChecks';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useServerAction } from '@/ui/data/useServerMutation';
import type { ReviewDecision } from '../review/ReviewDialog';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

/** `run(decision)`: the reviewed set, kept here; the refusal shows as a toast. */
export function useReviewQuestion(withOverride: OverrideRunner) {
  return useServerAction(
    async (client, { questionId, status, comment }: ReviewDecision) => {
      const answer = await withOverride((overrideReason) =>
        mutateOrThrow(client, REVIEW_QUESTION, {
          input: {
            id: questionId,
            status,
            ...(comment ? { comment } : {}),
            ...(overrideReason ? { overrideReason } : {}),
          },
        }),
      );
      const saved = answer.reviewQuestion;
      if (!saved) throw new Error('Review failed');
      await keepServerCopy('questions', saved as never);
      return saved;
    },
    'Review failed',
    { toast: true },
  );
}
