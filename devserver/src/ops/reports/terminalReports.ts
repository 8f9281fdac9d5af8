import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, GqlError, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { withDerivedFields } from '../../sync/derived.js';
import { recordOfPeriod } from '../../sync/periodKeys.js';
import { scopeFor, writeCheckFor } from '../../sync/scope.js';
import { normaliseCassScoreRules } from '@tvh/common/grades/cassScoreRules';
import {
  OVERRIDE_REASON,
  OVERRIDE_REASON_MAX,
  OVERRIDE_REASON_MIN,
} from '@tvh/common/assessmentChecks/overrideRequest';
import { generateForClass } from '../setup/classGeneration.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireAuth, requireOwnSchool, requireRole } from '../platform/guard.js';
import { pageOf } from '../platform/paging.js';
import { holdsPermission } from '../staff/staffPermission.js';
import { currentTermId } from '../students/studentPage.js';
import {
  buildTerminal,
  classmatesOf,
  disciplinaryRecordIds,
  notEnteredFor,
  reportGradeIds,
  termWindowOf,
} from './terminalBuild.js';
import { blockingResultFindingsFor } from '../questions/assessmentChecks.js';
import { gradesWithTeachers } from './subjectTeachers.js';
import { terminalCardPdfOf } from './terminalPdf.js';
import { RATED_FIELDS, ratingPatchOf } from './terminalRatingPatch.js';
import { ADMINS_MOVE, deleteRefusal } from './weeklyReports.js';
import {
  refuseForbidden,
  refuseInput,
  type WriteAttempt,
  type WriteRule,
  writeAttempt,
  refusalOf,
} from '../../rules/writeRule.js';
import { changedAmong, changes } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Terminal reports: the reads (one report, a student's, a class's term), the not-entered check,
// the status moves, publishing under the school's missing-score rule and the assessment checks,
// the PDF, the school calendar's terms and the two generators. Published means REVIEWED or
// ACKNOWLEDGED; every change reaches the pulls through the store notice.

type Input = Record<string, unknown>;

const STORE = 'terminal_reports';
const TYPE = 'TerminalReport';
export const PUBLISHED = ['REVIEWED', 'ACKNOWLEDGED'];
const READ_PERMISSION = ['VIEW_REPORTS'];

export const statusOf = (r: RecordData) =>
  typeof r.status === 'string' ? r.status : 'AUTO_GENERATED';
export const notify = (ctx: RequestCtx, school: string) => ctx.app.writer.notify(school, [STORE]);

/** The report's class section with its number of students, which the card prints. */
function sectionOf(ctx: RequestCtx, school: string, data: RecordData): Json {
  const id = idOf(data.class);
  const section = id ? ctx.app.records.get('class_sections', id) : null;
  if (!section || section.deleted || section.school !== school) return data.class ?? null;
  return {
    ...section.data,
    id: section.id,
    noOfStudents: classmatesOf(ctx.app, school, section.id).length,
  };
}

/** The report's term with its CASS components, as the term pulls carry them. */
function termOf(ctx: RequestCtx, school: string, data: RecordData): Json {
  const id = idOf(data.term);
  const term = id ? ctx.app.records.get('terms', id) : null;
  if (!term || term.deleted || term.school !== school) return data.term ?? null;
  return withDerivedFields(ctx.app, 'terms', school, [{ ...term.data, id: term.id }])[0];
}

/** The server's shape: grades and the term's disciplinary records resolved by the projection. */
export function typed(ctx: RequestCtx, rec: StoredRecord) {
  const student = idOf(rec.data.student);
  const term = idOf(rec.data.term);
  const school = rec.school ?? '';
  return {
    ...rec.data,
    id: rec.id,
    school,
    class: sectionOf(ctx, school, rec.data),
    term: termOf(ctx, school, rec.data),
    status: statusOf(rec.data),
    grades: gradesWithTeachers(
      ctx.app,
      school,
      rec.data,
      reportGradeIds(ctx.app, school, student, term),
    ),
    disciplinaryRecords: disciplinaryRecordIds(ctx.app, school, student, term),
    __typename: TYPE,
  };
}

// ---- who reads what ------------------------------------------------------------------------

/**
 * Who may read reports, and which: the administrator and staff holding VIEW_REPORTS read the
 * whole school; a teacher without it reads what their pulls show.
 */
function readerOf(ctx: RequestCtx): { claims: TokenClaims; sees: (r: RecordData) => boolean } {
  const claims = requireAuth(ctx);
  if (claims.role === 'admin' || holdsPermission(ctx, claims, READ_PERMISSION))
    return { claims, sees: () => true };
  if (claims.role !== 'teacher') throw forbidden('You do not have permission to do this.');
  return { claims, sees: scopeFor(ctx.app, claims, STORE) };
}

function readable(ctx: RequestCtx, id: unknown): StoredRecord {
  const { claims, sees } = readerOf(ctx);
  const rec = ownRecord(ctx, claims.school, STORE, id, 'Report');
  if (!sees(rec.data)) throw notFound('Report not found.');
  return rec;
}

export function writable(ctx: RequestCtx, claims: TokenClaims, id: unknown): StoredRecord {
  const rec = ownRecord(ctx, claims.school, STORE, id, 'Report');
  if (!scopeFor(ctx.app, claims, STORE)(rec.data)) throw notFound('Report not found.');
  const why = writeCheckFor(ctx.app, claims, STORE)(rec.data);
  if (why) throw forbidden(why);
  return rec;
}

// ---- reads ---------------------------------------------------------------------------------

function terminalReport(args: Input, ctx: RequestCtx) {
  return typed(ctx, readable(ctx, objectInput(args.input).id));
}

function terminalReports(args: Input, ctx: RequestCtx) {
  const { claims, sees } = readerOf(ctx);
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const student = idOf(input.student);
  const section = idOf(input.class);
  const term = idOf(input.term);
  if (!student && !section && !term) throw badInput('Name a student, a class or a term.');
  const records = ctx.app.records
    .list(STORE, { school: claims.school })
    .filter((r) => !r.deleted && sees(r.data))
    .filter((r) => student === null || idOf(r.data.student) === student)
    .filter((r) => section === null || idOf(r.data.class) === section)
    .filter((r) => term === null || idOf(r.data.term) === term)
    .sort((a, b) => String(b.data.updatedAt ?? '').localeCompare(String(a.data.updatedAt ?? '')));
  const page = pageOf(
    records.map((r) => ({ ...r.data, id: r.id })),
    input,
  );
  const byId = new Map(records.map((r) => [r.id, r]));
  return {
    ...page,
    items: page.items.map((item) => typed(ctx, byId.get(String(item.id)) as StoredRecord)),
  };
}

const MAX_IDS = 500;

function terminalReportsNotEntered(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const ids = Array.isArray(args.ids) ? args.ids : [];
  if (ids.length > MAX_IDS) throw badInput(`Ask for at most ${MAX_IDS} reports at once.`);
  const sees = scopeFor(ctx.app, claims, STORE);
  return ids.flatMap((id) => {
    const rec = typeof id === 'string' ? ctx.app.records.get(STORE, id) : null;
    if (!rec || rec.deleted || rec.school !== claims.school || !sees(rec.data)) return [];
    return [{ report: rec.id, items: notEnteredFor(ctx.app, claims.school, rec.data) }];
  });
}

/** The school's terms, newest session first, with the one marked current. */
function schoolCalendar(args: Input, ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  requireOwnSchool(claims, args.schoolId);
  const current = currentTermId(ctx.app, claims.school);
  const sessions = ctx.app.records
    .list('sessions', { school: claims.school })
    .filter((s) => !s.deleted)
    .sort((a, b) => Number(b.data.year ?? 0) - Number(a.data.year ?? 0));
  const terms: Json[] = [];
  for (const session of sessions) {
    const year = Number(session.data.year);
    const label = Number.isInteger(year) ? `${year}/${year + 1}` : trimmedText(session.data.year);
    const ids = Array.isArray(session.data.terms) ? session.data.terms.map(idOf) : [];
    for (const id of ids) {
      const term = id ? ctx.app.records.get('terms', id) : null;
      if (!term || term.deleted || term.school !== claims.school) continue;
      terms.push({
        id: term.id,
        name: trimmedText(term.data.name),
        sessionLabel: label,
        isCurrent: term.id === current,
      });
    }
  }
  return { schoolId: claims.school, terms };
}

// ---- status moves and publishing -------------------------------------------------------------

function moveTo(ctx: RequestCtx, rec: StoredRecord, status: string, at: string, extra = {}) {
  const now = new Date().toISOString();
  const saved = ctx.app.writer.update(rec, { status, [at]: now, ...extra });
  notify(ctx, rec.school ?? '');
  return { id: saved.id, status, [at]: now };
}

function submitTerminalReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const rec = writable(ctx, claims, args.id);
  enforceMove(ctx, claims, rec, { status: 'SUBMITTED' });
  return moveTo(ctx, rec, 'SUBMITTED', 'submittedAt');
}

function reasonOf(value: unknown): string | null {
  if (value === undefined || value === null) return null;
  if (typeof value !== 'string') throw badInput('The reason must be text.');
  const reason = value.trim();
  if (!reason) return null;
  if (reason.length < OVERRIDE_REASON_MIN)
    throw badInput(`Give a reason of at least ${OVERRIDE_REASON_MIN} characters.`);
  if (reason.length > OVERRIDE_REASON_MAX)
    throw badInput(`A reason can be at most ${OVERRIDE_REASON_MAX} characters.`);
  return reason;
}

const BLOCKED = "This report's results have problems that need a reason before it is published.";
const HANDED_IN_STATUS =
  'A report’s status changes only by submitting, reviewing and acknowledging it.';
/** What only publishing (review) and acknowledgement write. */
const PUBLISH_FIELDS = [
  'reviewedAt',
  'acknowledgedAt',
  'acknowledgedBy',
  'overrideReason',
  'overrideBy',
  'overrideAt',
];
const NOT_HANDED_IN = ['AUTO_GENERATED', 'DRAFT'];
const SAME_STATUS_REFUSALS: Record<string, string> = {
  SUBMITTED: 'Only auto-generated or draft reports can be submitted.',
  REVIEWED: 'Only submitted reports can be reviewed.',
  ACKNOWLEDGED: 'Only reviewed reports can be acknowledged.',
};

/** Why the report may not be published: its missing scores under the school's rule, or
 *  blocking findings without a reason. */
function publishRefusal(attempt: WriteAttempt, report: RecordData) {
  const { app, claims } = attempt;
  return refusalOf(() => {
    const reason = reasonOf(attempt.change?.overrideReason);
    const rules = normaliseCassScoreRules(
      app.records.get('schools', claims.school)?.data.cassScoreRules,
    );
    if (rules.publishWhenMissing === 'BLOCK') {
      const missing = notEnteredFor(app, claims.school, report);
      if (missing.length)
        throw badInput(
          `This report has scores not entered (${missing
            .map((m) => `${m.subjectName}: ${m.cassName}`)
            .join(', ')}). The school's rules do not publish it until they are entered.`,
        );
    }
    if (!reason && blockingResultFindingsFor(app, claims.school, report).length)
      throw badInput(BLOCKED);
  });
}

/** A status the write sets, against the status moves of the operations. */
function statusMoveRefusal(attempt: WriteAttempt) {
  const before = attempt.before ?? {};
  const from = statusOf(before);
  const to = attempt.change?.status;
  if (to === from) return null;
  const teacher = attempt.claims.role !== 'admin';
  switch (to) {
    case 'SUBMITTED':
      return NOT_HANDED_IN.includes(from)
        ? null
        : refuseInput('Only auto-generated or draft reports can be submitted.');
    case 'REVIEWED':
      if (teacher) return refuseForbidden(ADMINS_MOVE);
      if (from !== 'SUBMITTED') return refuseInput('Only submitted reports can be reviewed.');
      return publishRefusal(attempt, { ...before, ...attempt.change });
    case 'ACKNOWLEDGED':
      if (teacher) return refuseForbidden(ADMINS_MOVE);
      return from === 'REVIEWED' ? null : refuseInput('Only reviewed reports can be acknowledged.');
    default:
      // Regeneration, on the server, is the only way back to the generated or draft status.
      return NOT_HANDED_IN.includes(from) && NOT_HANDED_IN.includes(String(to))
        ? null
        : refuseInput(HANDED_IN_STATUS);
  }
}

/**
 * The terminal report's write rule: only reports not yet handed in may be deleted; its status
 * moves only by submitting, reviewing (publishing, under the school's missing-score rule and the
 * results check) and acknowledging, the last two the administrator's; and the ratings, activities,
 * attendance and remarks keep their ranges.
 */
export const terminalReportWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return deleteRefusal(attempt);
  if (changes(attempt, 'status')) {
    const refusal = statusMoveRefusal(attempt);
    if (refusal) return refusal;
  }
  if (attempt.claims.role !== 'admin' && changedAmong(attempt, PUBLISH_FIELDS).length)
    return refuseForbidden(ADMINS_MOVE);
  const rated = changedAmong(attempt, RATED_FIELDS);
  if (!rated.length) return null;
  const given = Object.fromEntries(rated.map((f) => [f, attempt.change?.[f]]));
  return refusalOf(() => ratingPatchOf(given, attempt.before ?? {}));
};

/** A move's write through the rule; a blocked publication names its findings beside the refusal. */
function enforceMove(ctx: RequestCtx, claims: TokenClaims, rec: StoredRecord, change: Input) {
  // A move made again on the status it leads to is no move: refused as one from that status.
  if (statusOf(rec.data) === change.status)
    throw badInput(SAME_STATUS_REFUSALS[String(change.status)] ?? HANDED_IN_STATUS);
  const refusal = terminalReportWriteRule(
    writeAttempt(ctx.app, claims, STORE, 'update', rec, change as RecordData),
  );
  if (!refusal) return;
  const findings =
    refusal.message === BLOCKED
      ? {
          reason: OVERRIDE_REASON,
          findings: blockingResultFindingsFor(ctx.app, claims.school, rec.data).map((f) => f.title),
        }
      : {};
  throw new GqlError(refusal.code, refusal.message, findings);
}

function reviewTerminalReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = writable(ctx, claims, args.id);
  enforceMove(ctx, claims, rec, {
    status: 'REVIEWED',
    overrideReason: args.overrideReason as Json,
  });
  const reason = reasonOf(args.overrideReason);
  const blocking = blockingResultFindingsFor(ctx.app, claims.school, rec.data);
  // The reason is kept with the report, so the ledger shows who published over what and why.
  const override = blocking.length
    ? { overrideReason: reason, overrideBy: claims.sub, overrideAt: new Date().toISOString() }
    : {};
  return moveTo(ctx, rec, 'REVIEWED', 'reviewedAt', override);
}

function acknowledgeTerminalReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = writable(ctx, claims, args.id);
  enforceMove(ctx, claims, rec, { status: 'ACKNOWLEDGED' });
  return moveTo(ctx, rec, 'ACKNOWLEDGED', 'acknowledgedAt', {
    acknowledgedBy: { id: claims.school, model: 'School' },
  });
}

// ---- PDF -------------------------------------------------------------------------------------

export function nameOf(data: RecordData | undefined): string {
  return [trimmedText(data?.firstName), trimmedText(data?.lastName)].filter(Boolean).join(' ');
}

function generateTerminalReportPdf(args: Input, ctx: RequestCtx) {
  const rec = readable(ctx, args.id);
  return terminalCardPdfOf(ctx.app, rec.school ?? '', typed(ctx, rec));
}

// ---- generators ------------------------------------------------------------------------------

function sectionFor(ctx: RequestCtx, claims: TokenClaims, id: unknown) {
  const section = ownRecord(ctx, claims.school, 'class_sections', idOf(id), 'Class');
  const why = writeCheckFor(ctx.app, claims, STORE)({ class: section.id });
  if (why) throw forbidden(why);
  return section;
}

const regenerable = (r: RecordData) => !PUBLISHED.includes(statusOf(r));

/** The student's report made anew; null when one exists that may not be replaced. */
function generateOne(
  ctx: RequestCtx,
  school: string,
  student: StoredRecord,
  section: StoredRecord,
  term: StoredRecord,
  input: Input,
  force: boolean,
): StoredRecord | null {
  const w = termWindowOf(term.data, input.startDate, input.endDate);
  if (!w) throw badInput('The term has no dates; give a start and an end date.');
  const key: RecordData = { student: student.id, term: term.id };
  const existing = recordOfPeriod(ctx.app, school, STORE, key);
  if (existing && !(force && regenerable(existing.data))) return null;
  const fields: RecordData = {
    ...key,
    class: section.id,
    classTeacher: idOf(section.data.classTeacher),
    session: idOf(term.data.session),
    status: 'AUTO_GENERATED',
    isAutoGenerated: true,
    generatedAt: new Date().toISOString(),
    submittedAt: null,
    ...buildTerminal(ctx.app, school, student.id, section, term, w),
  };
  return existing
    ? ctx.app.writer.update(existing, fields)
    : ctx.app.writer.create(STORE, school, { parentFeedback: null, ...fields });
}

function generateClass(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  const section = sectionFor(ctx, claims, input.classSectionId);
  const term = ownRecord(ctx, claims.school, 'terms', idOf(input.termId), 'Term');
  const result = generateForClass(
    classmatesOf(ctx.app, claims.school, section.id),
    (student) =>
      generateOne(ctx, claims.school, student, section, term, input, input.overwrite === true),
    (student, message) => `${nameOf(student.data)}: ${message}`,
  );
  if (result.generated) notify(ctx, claims.school);
  return result;
}

function generateStudent(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  const section = sectionFor(ctx, claims, input.classSectionId);
  const student = ownRecord(ctx, claims.school, 'students', idOf(input.studentId), 'Student');
  if (idOf(student.data.class) !== section.id) throw badInput('This student is not in that class.');
  const term = ownRecord(ctx, claims.school, 'terms', idOf(input.termId), 'Term');
  const made = generateOne(ctx, claims.school, student, section, term, input, input.force === true);
  if (!made)
    throw badInput(
      'This student already has a terminal report for this term that can no longer be regenerated.',
    );
  notify(ctx, claims.school);
  return typed(ctx, made);
}

export const terminalReportFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    terminalReport: { type: TYPE, resolve: terminalReport },
    terminalReports: { type: 'TerminalReportPageResult', resolve: terminalReports },
    terminalReportsNotEntered: {
      type: 'TerminalReportNotEntered',
      resolve: terminalReportsNotEntered,
    },
    schoolCalendar: { type: 'SchoolCalendar', resolve: schoolCalendar },
  },
  mutation: {
    submitTerminalReport: { type: TYPE, resolve: submitTerminalReport },
    reviewTerminalReport: { type: TYPE, resolve: reviewTerminalReport },
    acknowledgeTerminalReport: { type: TYPE, resolve: acknowledgeTerminalReport },
    generateTerminalReportPdf: { type: 'PdfFile', resolve: generateTerminalReportPdf },
    autoGenerateClassTerminalReports: { type: 'GeneratorResult', resolve: generateClass },
    autoGenerateStudentTerminalReport: { type: TYPE, resolve: generateStudent },
  },
};
