import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { decideSetStatus } from './questionSets.js';
import { liveRecord, type Input } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { objectInput, recordList, trimmedText } from '../platform/input.js';

// The administrator's review of a whole question set, and the flags raised against single
// questions of stored sets, which the administrator resolves with a note.

const MAX_NOTE = 1000;

function reviewQuestion(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = requireRole(ctx, 'admin');
  const set = liveRecord(ctx, claims, 'questions', input.id, 'Question');
  return decideSetStatus(ctx, claims, set, input);
}

const openFlags = (question: RecordData) =>
  recordList(question.flags).some((f) => f.resolved !== true);

function resolveQuestionFlag(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = requireRole(ctx, 'admin');
  const questionId = trimmedText(input.subQuestionId);
  const flagId = trimmedText(input.flagId);
  if (!questionId || !flagId) throw badInput('Send the question and the flag.');
  const note = trimmedText(input.resolutionNote);
  if (note.length > MAX_NOTE)
    throw badInput(`The resolution note must be at most ${MAX_NOTE} characters.`);
  const set = ctx.app.records
    .list('questions', { school: claims.school })
    .find(
      (s) =>
        !s.deleted &&
        recordList(s.data.sections).some((sec) =>
          recordList(sec.questions).some((q) => q.id === questionId),
        ),
    );
  if (!set) throw notFound('Question not found.');
  let found = false;
  let alreadyResolved = false;
  const now = serverNow(ctx.app).toISOString();
  const sections = recordList(set.data.sections).map((sec) => ({
    ...sec,
    questions: recordList(sec.questions).map((q) => {
      if (q.id !== questionId) return q;
      const flags = recordList(q.flags).map((f) => {
        if (f.id !== flagId) return f;
        found = true;
        alreadyResolved = f.resolved === true;
        return alreadyResolved
          ? f
          : { ...f, resolved: true, resolvedAt: now, resolvedBy: claims.sub, resolutionNote: note };
      });
      const next = { ...q, flags };
      return { ...next, hasOpenFlag: openFlags(next) };
    }),
  }));
  if (!found) throw notFound('Flag not found.');
  if (alreadyResolved) return { success: true, message: 'The flag was resolved already.' };
  const hasOpenFlags = sections.some((sec) => recordList(sec.questions).some(openFlags));
  ctx.app.writer.update(set, { sections, hasOpenFlags });
  ctx.app.writer.notify(claims.school, ['questions']);
  return { success: true, message: 'Flag resolved' };
}

export const questionReviewFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    reviewQuestion: { type: 'Question', resolve: reviewQuestion },
    resolveQuestionFlag: { type: 'ActionResult', resolve: resolveQuestionFlag },
  },
};
