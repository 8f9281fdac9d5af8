import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../setup/classSections.js';
import { requireRole } from '../platform/guard.js';
import { liveRecord, type Input } from '../platform/schoolRecords.js';
import { trimmedText } from '../platform/input.js';

// The assessment checks' stand-in. No inspector runs here: findings, paper reports, results
// reports and who may see them are records a test seeds (stores `assessment_findings`,
// `paper_quality`, `results_quality`, `assessment_quality_access`); the answers are built
// from them, so a screen shows exactly what was seeded.

const FINDINGS = 'assessment_findings';

const live = (app: App, store: string, school: string) =>
  app.records.list(store, { school }).filter((r) => !r.deleted);

function findingsWhere(app: App, school: string, match: (f: RecordData) => boolean) {
  return live(app, FINDINGS, school).filter((f) => match(f.data));
}

const findingOf = (f: StoredRecord) => ({
  key: trimmedText(f.data.key) || f.id,
  code: f.data.code ?? null,
  severity: f.data.severity ?? 'ADVICE',
  title: f.data.title ?? '',
  detail: f.data.detail ?? '',
  questionId: f.data.questionId ?? null,
  studentId: f.data.studentId ?? null,
  subjectId: f.data.subjectId ?? null,
  checked: f.data.checked === true,
  checkedByName: f.data.checkedByName ?? null,
  checkedAt: f.data.checkedAt ?? null,
  checkNote: f.data.checkNote ?? null,
});

function counts(findings: StoredRecord[]) {
  const open = findings.filter((f) => f.data.checked !== true);
  const of = (severity: string) => open.filter((f) => f.data.severity === severity).length;
  return { blocking: of('BLOCKING'), warnings: of('WARNING'), advice: of('ADVICE') };
}

const ofSet = (setId: string) => (f: RecordData) => idOf(f.questionSet) === setId;

/** Unchecked BLOCKING findings of a question set: they stop its approval without a reason. */
export function blockingFindingsOf(app: App, school: string, setId: string): StoredRecord[] {
  return findingsWhere(
    app,
    school,
    (f) => ofSet(setId)(f) && f.severity === 'BLOCKING' && f.checked !== true,
  );
}

/** A change made over blocking findings keeps its reason, with who gave it and when. */
export function recordOverride(app: App, claims: TokenClaims, setId: string, reason: string) {
  app.writer.create('assessment_overrides', claims.school, {
    questionSet: setId,
    reason,
    by: claims.sub,
    at: new Date().toISOString(),
  });
}

function accessOf(app: App, claims: TokenClaims) {
  const seeded = live(app, 'assessment_quality_access', claims.school).find(
    (r) => idOf(r.data.person) === claims.sub,
  );
  if (seeded) return { enabled: seeded.data.enabled === true, isLead: seeded.data.isLead === true };
  return { enabled: true, isLead: claims.role === 'admin' };
}

function requireAccess(ctx: RequestCtx): TokenClaims {
  const claims = requireRole(ctx, 'admin', 'teacher');
  if (!accessOf(ctx.app, claims).enabled)
    throw forbidden('The assessment checks are not open to you.');
  return claims;
}

/** The question sets the caller may see: a teacher's own, every one for the administrator. */
function visibleSet(set: StoredRecord, claims: TokenClaims) {
  return claims.role === 'admin' || idOf(set.data.teacher) === claims.sub;
}

function labelOf(app: App, set: RecordData): string {
  const subjectId = idOf(set.subject);
  const subject = subjectId ? app.records.findById(subjectId)?.data.name : null;
  return [trimmedText(subject) || 'Question set', trimmedText(set.paper)]
    .filter(Boolean)
    .join(' · ');
}

function paperQuality(args: Input, ctx: RequestCtx) {
  const claims = requireAccess(ctx);
  const set = liveRecord(ctx, claims, 'questions', args.questionSet, 'Question paper');
  if (!visibleSet(set, claims)) throw forbidden('This question paper belongs to another teacher.');
  const report = live(ctx.app, 'paper_quality', claims.school).find(
    (r) => idOf(r.data.questionSet) === set.id,
  )?.data;
  const findings = findingsWhere(ctx.app, claims.school, ofSet(set.id));
  return {
    paperId: set.id,
    label: trimmedText(report?.label) || labelOf(ctx.app, set.data),
    status: set.data.status ?? null,
    ...counts(findings),
    findings: findings.map(findingOf),
    candidates: Number(report?.candidates ?? 0),
    items: Array.isArray(report?.items) ? report.items : [],
    topics: Array.isArray(report?.topics) ? report.topics : [],
    hasScheme: report?.hasScheme === true,
    note: report?.note ?? null,
    overrideNote: report?.overrideNote ?? null,
  };
}

function examQuality(args: Input, ctx: RequestCtx) {
  const claims = requireAccess(ctx);
  const exam = liveRecord(ctx, claims, 'exams', args.exam, 'Assessment');
  const subject = trimmedText(args.subject);
  const sets = live(ctx.app, 'questions', claims.school).filter(
    (s) =>
      idOf(s.data.exam) === exam.id &&
      visibleSet(s, claims) &&
      (!subject || idOf(s.data.subject) === subject),
  );
  const summaries = sets.map((s) => ({
    paperId: s.id,
    label: labelOf(ctx.app, s.data),
    status: s.data.status ?? null,
    ...counts(findingsWhere(ctx.app, claims.school, ofSet(s.id))),
  }));
  // Papers that would mark students wrongly come first.
  return summaries.sort((a, b) => b.blocking - a.blocking || b.warnings - a.warnings);
}

function resultsQuality(args: Input, ctx: RequestCtx) {
  const claims = requireAccess(ctx);
  const term = trimmedText(args.term);
  const classSection = trimmedText(args.classSection);
  if (!term || !classSection) throw badInput('Send the term and the class.');
  const here = (r: RecordData) => idOf(r.term) === term && idOf(r.classSection) === classSection;
  const report = live(ctx.app, 'results_quality', claims.school).find((r) => here(r.data))?.data;
  const findings = findingsWhere(ctx.app, claims.school, here);
  const { advice, ...rest } = counts(findings);
  return {
    classSectionId: classSection,
    termId: term,
    students: Number(report?.students ?? 0),
    subjects: Array.isArray(report?.subjects) ? report.subjects : [],
    ...rest,
    advice,
    findings: findings.map(findingOf),
    note: report?.note ?? null,
    overrideNote: report?.overrideNote ?? null,
  };
}

function personName(app: App, id: string): string {
  const person = app.records.findById(id)?.data;
  return [trimmedText(person?.firstName), trimmedText(person?.lastName)].filter(Boolean).join(' ');
}

function markAssessmentFindingChecked(args: Input, ctx: RequestCtx) {
  const claims = requireAccess(ctx);
  if (!accessOf(ctx.app, claims).isLead)
    throw forbidden('Only a lead of the assessment checks marks findings as checked.');
  const key = trimmedText(args.key);
  const finding = live(ctx.app, FINDINGS, claims.school).find(
    (f) => (trimmedText(f.data.key) || f.id) === key,
  );
  if (!key || !finding) throw badInput('That finding was not found.');
  const checked = args.checked !== false;
  const saved = ctx.app.writer.update(finding, {
    checked,
    checkedByName: checked ? personName(ctx.app, claims.sub) || 'Administrator' : null,
    checkedAt: checked ? new Date().toISOString() : null,
    checkNote: checked ? trimmedText(args.note) || null : null,
  });
  return findingOf(saved);
}

function myAssessmentQualityAccess(_args: Input, ctx: RequestCtx) {
  return accessOf(ctx.app, requireRole(ctx, 'admin', 'teacher'));
}

export const assessmentCheckFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    paperQuality: { type: 'PaperQuality', resolve: paperQuality },
    examQuality: { type: 'ExamQualitySummary', resolve: examQuality },
    resultsQuality: { type: 'ResultsQuality', resolve: resultsQuality },
    myAssessmentQualityAccess: {
      type: 'AssessmentQualityAccess',
      resolve: myAssessmentQualityAccess,
    },
  },
  mutation: {
    markAssessmentFindingChecked: {
      type: 'AssessmentFinding',
      resolve: markAssessmentFindingChecked,
    },
  },
};
