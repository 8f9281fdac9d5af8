import { ROLE_STORE } from '../../accounts.js';
import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { entryCode } from '../../ledger/chain.js';
import { GENESIS_CODE, ledgerOf, personName, refOf } from '../../ledger/ledger.js';
import type { LedgerHead } from '../../ledger/ledgerHeads.js';
import { actionsOfGroup, ledgerGroups } from '../../ledger/ledgerKinds.js';
import type { Json, RecordData } from '../../records.js';
import { ownRecord } from '../platform/schoolRecords.js';
import { requireAuth, requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { trimmedText } from '../platform/input.js';
import { checkpointsOf, makeCheckpoint } from './ledgerCheckpoints.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';

// Reading and checking the accountability ledger, its checkpoints, the one correction made
// through it (a hand-entered score, with a reason) and incident acknowledgements.

export { CHECKPOINT_MAIL } from './ledgerCheckpoints.js';
const PAGE = 50;
const MAX_PAGE = 200;
const MIN_REASON = 5;

type Args = Record<string, unknown>;

/**
 * The administrator, and staff whose own record holds the permission: a duty hands out working
 * rights for a while, never the right to read who changed what.
 */
export function canViewLedger(app: App, claims: TokenClaims): boolean {
  if (claims.role === 'admin') return true;
  const rec = app.records.get(ROLE_STORE[claims.role], claims.sub);
  if (!rec || rec.deleted) return false;
  const held = Array.isArray(rec.data.permissions) ? rec.data.permissions : [];
  return held.some((p) => String(p).toUpperCase() === 'VIEW_AUDIT_LEDGER');
}

function requireLedgerReader(ctx: RequestCtx): TokenClaims {
  const claims = requireAuth(ctx);
  if (!canViewLedger(ctx.app, claims))
    throw forbidden('Only the admin and staff given "View audit ledger" can read the ledger.');
  return claims;
}

function requireAdmin(ctx: RequestCtx): TokenClaims {
  const claims = requireAuth(ctx);
  if (claims.role !== 'admin') throw forbidden('Only the admin can do this.');
  return claims;
}

/** Whether a score's terminal report was generated again after the entry was written. */
function withReportTiming(app: App, school: string, stored: RecordData): RecordData {
  // Named for the client's fragment on LedgerEvent, wherever in an answer the entry sits.
  const entry: RecordData = { ...stored, __typename: 'LedgerEvent' };
  const flags = Array.isArray(entry.flags) ? entry.flags : [];
  if (!flags.includes('AFTER_REPORT_PUBLISHED')) return { ...entry, reportTiming: null };
  const student = refOf(entry.student);
  const term = refOf(entry.term);
  const report = student && term ? ledgerOf(app).reportOf(school, student, term) : undefined;
  const generated = report
    ? trimmedText(report.data.generatedAt) || trimmedText(report.data.updatedAt)
    : '';
  let reportTiming = 'NO_REPORT_YET';
  if (report)
    reportTiming =
      generated > trimmedText(entry.at) ? 'REPORT_REGENERATED' : 'REPORT_NOT_REGENERATED';
  return { ...entry, reportTiming };
}

function timeArg(v: unknown, what: string): string | null {
  const s = trimmedText(v);
  if (!s) return null;
  const ms = Date.parse(s);
  if (!Number.isFinite(ms)) throw badInput(`"${what}" is not a date and time.`);
  return new Date(ms).toISOString();
}

function matchesFilter(entry: RecordData, filter: Args): boolean {
  const group = trimmedText(filter.group);
  if (group && !actionsOfGroup(group).includes(String(entry.action))) return false;
  const student = trimmedText(filter.student);
  if (student && refOf(entry.student) !== student) return false;
  const from = timeArg(filter.from, 'From');
  const to = timeArg(filter.to, 'To');
  const at = trimmedText(entry.at);
  if (from && at < from) return false;
  if (to && at > to) return false;
  const flag = trimmedText(filter.flag);
  if (flag && !(Array.isArray(entry.flags) && entry.flags.includes(flag))) return false;
  const words = trimmedText(filter.search).toLowerCase();
  if (words) {
    const actor = (entry.actor ?? {}) as RecordData;
    const hay = [entry.actionLabel, entry.recordLabel, entry.studentName, entry.reason, actor.name]
      .map((v) => (typeof v === 'string' ? v.toLowerCase() : ''))
      .join('\n');
    if (!words.split(/\s+/).every((w) => hay.includes(w))) return false;
  }
  return true;
}

function ledgerEvents(args: Args, ctx: RequestCtx) {
  const claims = requireLedgerReader(ctx);
  const filter = (args.filter ?? {}) as Args;
  const before = Number.isInteger(args.before) ? (args.before as number) : Infinity;
  const limit = pageSizeFrom(args.limit, PAGE, MAX_PAGE);
  const older = ledgerOf(ctx.app)
    .entries(claims.school)
    .filter((e) => Number(e.seq) < before && matchesFilter(e, filter))
    .reverse();
  const items = older.slice(0, limit).map((e) => withReportTiming(ctx.app, claims.school, e));
  const nextBefore = older.length > limit ? Number(items[items.length - 1].seq) : null;
  return { nextBefore, items };
}

function entriesWhere(ctx: RequestCtx, keep: (e: RecordData) => boolean) {
  const claims = requireLedgerReader(ctx);
  return ledgerOf(ctx.app)
    .entries(claims.school)
    .filter(keep)
    .reverse()
    .map((e) => withReportTiming(ctx.app, claims.school, e));
}

function recordHistory(args: Args, ctx: RequestCtx) {
  const model = trimmedText(args.model);
  const id = trimmedText(args.id);
  if (!model || !id) throw badInput('Give the record.');
  return entriesWhere(ctx, (e) => {
    const rec = (e.record ?? {}) as RecordData;
    return rec.model === model && rec.id === id;
  });
}

function studentLedger(args: Args, ctx: RequestCtx) {
  const student = trimmedText(args.student);
  const term = trimmedText(args.term);
  if (!student) throw badInput('Give the student.');
  return entriesWhere(
    ctx,
    (e) => refOf(e.student) === student && (!term || refOf(e.term) === term),
  );
}

/**
 * Walks the chain from the first entry, then holds its end against the head the server kept;
 * the first fault found names where trust ends.
 */
export function verifyChain(
  entries: RecordData[],
  checkpoints: RecordData[],
  head: LedgerHead | null,
) {
  let problem: string | null = null;
  let firstBrokenSeq: number | null = null;
  const missing: number[] = [];
  const fail = (what: string, seq: number) => {
    if (problem) return;
    problem = what;
    firstBrokenSeq = seq;
  };
  let expected = 1;
  let previous = GENESIS_CODE;
  for (const e of entries) {
    const seq = Number(e.seq);
    if (seq > expected) {
      for (let n = expected; n < seq; n++) missing.push(n);
      fail('MISSING', expected);
    } else if (seq < expected) fail('OUT_OF_ORDER', seq);
    else if (e.prevCode !== previous) fail('OUT_OF_ORDER', seq);
    if (entryCode(String(e.prevCode ?? ''), e) !== e.code) fail('EDITED', seq);
    previous = String(e.code ?? '');
    expected = Math.max(expected, seq + 1);
  }
  const bySeq = new Map(entries.map((e) => [Number(e.seq), e]));
  const lastSeq = entries.length ? Number(entries[entries.length - 1].seq) : 0;
  if (head && head.seq > lastSeq) {
    // Entries taken off the end are missing just as one taken out of the middle is.
    for (let n = lastSeq + 1; n <= head.seq; n++) missing.push(n);
    fail('MISSING', lastSeq + 1);
  } else if (head) {
    const newest = bySeq.get(head.seq);
    if (newest && newest.code !== head.code) fail('EDITED', head.seq);
    // Past the newest entry the server wrote, an entry was put there behind it.
    if (lastSeq > head.seq) fail('EDITED', head.seq + 1);
  }
  const checkpointMismatches = checkpoints
    .filter((c) => bySeq.get(Number(c.seq))?.code !== c.code)
    .map((c) => Number(c.seq));
  if (checkpointMismatches.length) fail('CHECKPOINT_MISMATCH', Math.min(...checkpointMismatches));
  return {
    ok: problem === null,
    checked: entries.length,
    lastSeq,
    firstBrokenSeq,
    problem,
    missing,
    otherKey: 0,
    // This server chains its entries without a secret signing key.
    keyed: false,
    checkpointsChecked: checkpoints.length,
    checkpointMismatches,
  };
}

function schoolRecord(app: App, school: string) {
  const rec = app.records.get('schools', school);
  if (!rec) throw notFound('School not found.');
  return rec;
}

function ledgerCheckpoints(_args: Args, ctx: RequestCtx) {
  const claims = requireAdmin(ctx);
  const school = schoolRecord(ctx.app, claims.school);
  return {
    emailEnabled: school.data.ledgerCheckpointEmails !== false,
    email: trimmedText(school.data.email) || null,
    items: checkpointsOf(ctx.app, claims.school),
  };
}

function sendCheckpoint(_args: Args, ctx: RequestCtx) {
  const claims = requireAdmin(ctx);
  return makeCheckpoint(ctx.app, claims.school, serverNow(ctx.app), { email: true });
}

function checkEntry(args: Args, ctx: RequestCtx) {
  const claims = requireAdmin(ctx);
  const seq = Number(args.seq);
  const hash = trimmedText(args.hash).toLowerCase();
  if (!Number.isInteger(seq) || seq < 1) throw badInput('Give an entry number from 1.');
  if (!hash) throw badInput("Give the entry's code.");
  const entry = ledgerOf(ctx.app)
    .entries(claims.school)
    .find((e) => Number(e.seq) === seq);
  if (!entry) return { result: 'NOT_FOUND', at: null };
  return { result: entry.code === hash ? 'FOUND_MATCH' : 'FOUND_DIFFERENT', at: entry.at };
}

function nameOf(app: App, store: string, id: unknown): Json {
  const ref = refOf(id);
  const rec = ref ? app.records.get(store, ref) : null;
  return rec ? { id: rec.id, name: trimmedText(rec.data.name) || null } : null;
}

function scoresForCorrection(args: Args, ctx: RequestCtx) {
  const claims = requireAdmin(ctx);
  const input = (args.input ?? {}) as Args;
  const student = trimmedText(input.student);
  if (!student) throw badInput('Give the student.');
  const limit = pageSizeFrom(input.limit, MAX_PAGE, 500);
  const app = ctx.app;
  const items = app.records
    .list('grade_records', { school: claims.school })
    .filter((r) => refOf(r.data.student) === student)
    .slice(0, limit)
    .map((r) => ({
      id: r.id,
      percentage: typeof r.data.percentage === 'number' ? r.data.percentage : null,
      subject: nameOf(app, 'subjects', r.data.subject),
      cass: nameOf(app, 'cass', r.data.cass),
      term: nameOf(app, 'terms', r.data.term),
      question: refOf(r.data.question) ? { id: refOf(r.data.question) } : null,
    }));
  return { items };
}

function correctGrade(args: Args, ctx: RequestCtx) {
  const claims = requireAdmin(ctx);
  const app = ctx.app;
  const rec = ownRecord(ctx, claims.school, 'grade_records', args.id, 'Score');
  if (refOf(rec.data.question))
    throw badInput('A marked script is corrected through its marking, not here.');
  const percentage = Number(args.percentage);
  if (typeof args.percentage !== 'number' || !Number.isFinite(percentage))
    throw badInput('The score must be a number.');
  if (percentage < 0 || percentage > 100) throw badInput('The score must be from 0 to 100.');
  if (percentage === rec.data.percentage) throw badInput('That is the score already.');
  const reason = trimmedText(args.reason);
  if (reason.length < MIN_REASON)
    throw badInput(`Give a reason of at least ${MIN_REASON} characters.`);
  const saved = app.writer.actAs({ ...app.writer.acting, reason }, () =>
    app.writer.update(rec, { percentage }),
  );
  app.writer.notify(claims.school, ['grade_records']);
  return { id: saved.id, percentage: saved.data.percentage };
}

/** The administrator, or the class teacher of the student's class; nobody else. */
function acknowledgerRole(app: App, claims: TokenClaims, record: RecordData): string {
  if (claims.role === 'admin') return 'ADMIN';
  if (claims.role === 'teacher') {
    const student = app.records.get('students', refOf(record.student) ?? '');
    // A student's section is kept in `class`; older seeds named it `classSection`.
    const sectionId = refOf(student?.data.class) ?? refOf(student?.data.classSection);
    const section = app.records.get('class_sections', sectionId ?? '');
    if (section && refOf(section.data.classTeacher) === claims.sub) return 'CLASS_TEACHER';
  }
  throw forbidden("Only the admin and the student's class teacher acknowledge an incident.");
}

function acknowledgeIncident(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  const app = ctx.app;
  const rec = ownRecord(ctx, claims.school, 'disciplinary_records', args.id, 'Incident');
  const role = acknowledgerRole(app, claims, rec.data);
  const who = app.records.get(ROLE_STORE[claims.role], claims.sub)?.data;
  const name = (claims.role === 'admin' ? trimmedText(who?.name) : personName(who)) || null;
  const note = trimmedText(args.note) || null;
  const ack = { role, name, at: serverNow(app).toISOString(), note };
  const earlier = Array.isArray(rec.data.acknowledgments) ? rec.data.acknowledgments : [];
  app.writer.actAs({ ...app.writer.acting, reason: note, action: 'INCIDENT_ACKNOWLEDGED' }, () =>
    app.writer.update(rec, { acknowledgments: [...earlier, ack] }),
  );
  app.writer.notify(claims.school, ['disciplinary_records']);
  return ack;
}

function incidentAcknowledgments(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  const rec = ownRecord(ctx, claims.school, 'disciplinary_records', args.id, 'Incident');
  acknowledgerRole(ctx.app, claims, rec.data);
  const list = Array.isArray(rec.data.acknowledgments) ? rec.data.acknowledgments : [];
  return { id: rec.id, acknowledgments: list };
}

export const ledgerFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    myLedgerAccess: {
      type: 'LedgerAccess',
      resolve: (_args, ctx) => {
        const claims = requireAuth(ctx);
        const canView = canViewLedger(ctx.app, claims);
        return {
          canView,
          canVerify: claims.role === 'admin',
          groups: canView ? ledgerGroups() : [],
        };
      },
    },
    ledgerEvents: { type: 'LedgerEventPage', resolve: ledgerEvents },
    recordHistory: { type: 'LedgerEvent', resolve: recordHistory },
    studentLedger: { type: 'LedgerEvent', resolve: studentLedger },
    verifyLedger: {
      type: 'LedgerCheck',
      resolve: (_args, ctx) => {
        const claims = requireAdmin(ctx);
        return {
          ...verifyChain(
            ledgerOf(ctx.app).entries(claims.school),
            checkpointsOf(ctx.app, claims.school),
            ledgerOf(ctx.app).head(claims.school),
          ),
          checkedAt: serverNow(ctx.app).toISOString(),
        };
      },
    },
    ledgerCheckpoints: { type: 'LedgerCheckpoints', resolve: ledgerCheckpoints },
    checkLedgerEntry: { type: 'LedgerEntryCheck', resolve: checkEntry },
    grades: { type: 'GradePage', resolve: scoresForCorrection },
    disciplinaryRecord: { type: 'DisciplinaryRecord', resolve: incidentAcknowledgments },
  },
  mutation: {
    sendLedgerCheckpoint: { type: 'LedgerCheckpoint', resolve: sendCheckpoint },
    setLedgerCheckpointEmails: {
      type: 'LedgerCheckpoints',
      resolve: (args, ctx) => {
        const claims = requireAdmin(ctx);
        if (typeof args.enabled !== 'boolean') throw badInput('Give enabled: true or false.');
        ctx.app.writer.update(schoolRecord(ctx.app, claims.school), {
          ledgerCheckpointEmails: args.enabled,
        });
        return ledgerCheckpoints({}, ctx);
      },
    },
    correctGrade: { type: 'GradeRecord', resolve: correctGrade },
    acknowledgeIncident: { type: 'IncidentAcknowledgment', resolve: acknowledgeIncident },
  },
};
