import type { App } from '../../appTypes.js';
import { ledgerOf } from '../../ledger/ledger.js';
import type { RecordData } from '../../records.js';
import type { ScheduledJob } from '../../schedule/scheduler.js';
import { trimmedText } from '../platform/input.js';

// Ledger checkpoints: the number and code of the newest entry, kept apart from the ledger and
// e-mailed to the school, so a ledger cut short and its head rewritten to match still differs
// from what the school was sent. The administrator makes one at any time; the weekly job makes
// one each Monday morning when the ledger has entries newer than the last checkpoint, e-mailed
// while the school keeps the weekly e-mail on. This server's mail is its printed outbox.

export const CHECKPOINTS = 'ledger_checkpoints';
/** Test control queues a failure here to stand for a mail server that refuses the message. */
export const CHECKPOINT_MAIL = 'ledger-checkpoint-mail';
export const LEDGER_CHECKPOINT_JOB = 'ledger-checkpoint';
/** Monday, 07:00 on the school's clock. */
const WEEKLY_AT_MINUTES = 7 * 60;

/** The school's checkpoints, newest first. */
export function checkpointsOf(app: App, school: string): RecordData[] {
  return app.records
    .list(CHECKPOINTS, { school })
    .filter((r) => !r.deleted)
    .map((r) => r.data)
    .sort(
      (a, b) => trimmedText(b.at).localeCompare(trimmedText(a.at)) || Number(b.seq) - Number(a.seq),
    );
}

/**
 * Keeps a checkpoint of the newest entry and, when asked, e-mails it to the school's address; a
 * refused mail still keeps the checkpoint, marked not e-mailed. Null while the ledger is empty.
 */
export function makeCheckpoint(
  app: App,
  school: string,
  now: Date,
  opts: { email: boolean },
): RecordData | null {
  const last = ledgerOf(app).entries(school).at(-1);
  if (!last) return null;
  const email = trimmedText(app.records.get('schools', school)?.data.email);
  const at = now.toISOString();
  const sent =
    opts.email && app.control.takeFault(CHECKPOINT_MAIL) === undefined && email.length > 0;
  if (sent)
    app.outbox(
      `[devserver] ledger checkpoint for ${email}: #${String(last.seq)} ${String(last.code)}`,
    );
  return app.writer.create(CHECKPOINTS, school, {
    seq: last.seq,
    code: last.code,
    at,
    emailedTo: sent ? email : null,
    emailedAt: sent ? at : null,
  }).data;
}

export interface WeeklyCheckpoint {
  seq: number | null;
  emailedTo: string | null;
}

export const ledgerCheckpointJob: ScheduledJob<WeeklyCheckpoint> = {
  name: LEDGER_CHECKPOINT_JOB,
  period: 'weekly',
  dueTime: () => ({ minutes: WEEKLY_AT_MINUTES }),
  run: (app, school, _week, now) => {
    const newest = Number(ledgerOf(app).entries(school).at(-1)?.seq ?? 0);
    const kept = Math.max(0, ...checkpointsOf(app, school).map((c) => Number(c.seq) || 0));
    if (newest <= kept) return { seq: null, emailedTo: null };
    const email = app.records.get('schools', school)?.data.ledgerCheckpointEmails !== false;
    const made = makeCheckpoint(app, school, now, { email });
    return { seq: newest, emailedTo: (made?.emailedTo as string | null) ?? null };
  },
};
