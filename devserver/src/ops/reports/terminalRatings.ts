import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { requireRole } from '../platform/guard.js';
import { type Input } from '../platform/schoolRecords.js';
import { ratingPatchOf } from './terminalRatingPatch.js';
import { notify, typed, writable } from './terminalReports.js';
import { objectInput } from '../platform/input.js';

// The class teacher's personal development ratings, extracurricular activities, attendance and
// remarks, stored on each student's terminal report. Every report of one call is checked before
// any is written, so a refused value leaves the whole batch unsaved.

const MAX_REPORTS = 500;

function modifyTerminalReports(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const changes = objectInput(args.input).reports;
  if (!Array.isArray(changes) || changes.length === 0) throw badInput('Give the reports to save.');
  if (changes.length > MAX_REPORTS) throw badInput(`Save at most ${MAX_REPORTS} reports at once.`);
  const planned = changes.map((c) => {
    const change = objectInput(c);
    const rec = writable(ctx, claims, change.id);
    return { rec, patch: ratingPatchOf(change, rec.data) };
  });
  const saved = planned.map(({ rec, patch }) => ctx.app.writer.update(rec, patch));
  notify(ctx, claims.school);
  return saved.map((rec) => typed(ctx, rec));
}

export const terminalRatingFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    modifyTerminalReports: { type: 'TerminalReport', resolve: modifyTerminalReports },
  },
};
