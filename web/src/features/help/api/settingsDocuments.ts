import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type { SubmitFeedbackAnswer, SubmitFeedbackVariables } from '@/sync/answers.generated';

// The administrator's settings of the school record: one mutation per section, each answering
// with the school id and the saved section, plus the password, API key, feedback and account
// operations of the settings page.

/** The help pages' support message: only the school's id comes back, for any signed-in role. */
export const SUBMIT_SUPPORT_MESSAGE = parseWhenUsed<SubmitFeedbackAnswer, SubmitFeedbackVariables>(`
  mutation submitFeedback($input: FeedbackInput!) {
    submitFeedback(input: $input) { id }
  }
`);
