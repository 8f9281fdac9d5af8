// Publishing terminal reports: the missing-score question, then the server's review of each
// report through the assessment checks' override prompt. One report or several, the same steps;
// several share one prompt and one reason.
import type { OverrideRunner } from '@/ui/assessmentChecks';
import { missingScoreQuestion, publishAllQuestion, type NotEnteredItem } from './terminalTexts';

export interface PublishSteps {
  rule: 'WARN' | 'BLOCK';
  notEnteredOf: (id: string) => readonly NotEnteredItem[];
  confirm: (message: string, confirmLabel: string) => Promise<boolean>;
  /** Sends the review; throws the refusal (with its GraphQL errors) when the server says no. */
  review: (id: string, overrideReason: string | null) => Promise<unknown>;
}

export interface PublishOutcome {
  asked: boolean;
  published: string[];
  failed: { id: string; message: string }[];
}

const messageOf = (err: unknown) => {
  const errors = (err as { errors?: { message?: string }[] } | null)?.errors;
  const first = Array.isArray(errors) ? errors[0]?.message : null;
  return first || (err instanceof Error && err.message) || 'Something went wrong.';
};

/** False when the user stopped at the missing-score question. */
async function passMissingScoreRule(
  steps: PublishSteps,
  reports: readonly { id: string }[],
): Promise<boolean> {
  const question = missingScoreQuestion(steps.rule, reports, steps.notEnteredOf);
  return question === null || steps.confirm(question, 'Publish anyway');
}

async function publishEach(
  steps: PublishSteps,
  reports: readonly { id: string }[],
  runner: OverrideRunner,
): Promise<PublishOutcome> {
  const outcome: PublishOutcome = { asked: true, published: [], failed: [] };
  // One after another: the first refusal's prompt must be answered before the next is sent.
  for (const r of reports) {
    try {
      await runner((reason) => steps.review(r.id, reason));
      outcome.published.push(r.id);
    } catch (err) {
      outcome.failed.push({ id: r.id, message: messageOf(err) });
    }
  }
  return outcome;
}

export async function publishOne(
  steps: PublishSteps,
  report: { id: string },
  runner: OverrideRunner,
): Promise<PublishOutcome> {
  if (!(await passMissingScoreRule(steps, [report])))
    return { asked: false, published: [], failed: [] };
  return publishEach(steps, [report], runner);
}

export async function publishAll(
  steps: PublishSteps,
  reports: readonly { id: string }[],
  sharedRunner: (n: number) => OverrideRunner,
): Promise<PublishOutcome> {
  const stopped = { asked: false, published: [], failed: [] };
  if (!reports.length) return stopped;
  if (!(await steps.confirm(publishAllQuestion(reports.length), 'Publish'))) return stopped;
  if (!(await passMissingScoreRule(steps, reports))) return stopped;
  return publishEach(steps, reports, sharedRunner(reports.length));
}
