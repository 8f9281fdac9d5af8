import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { idOf, type Input, liveRecord } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { trimmedText } from '../platform/input.js';
import { subjectTermTotals } from '@tvh/common/grades/termFigure';
import { termComponents } from '../reports/terminalBuild.js';
import {
  countsOf,
  findingByKey,
  paperFindings,
  paperView,
  resultsFindings,
  resultsView,
  saveCheck,
  type Finding,
  type ResultsView,
} from './assessmentChecks.js';
import { paperItems, scriptsOf } from './paperItems.js';

// The assessment checks as the pages ask for them: a paper's report, the papers of an
// assessment, a class's results for a term, and the lead's checked mark on a finding. Who may
// see the checks, and who leads them, is recorded per person (`assessment_quality_access`); with
// nothing recorded the checks are open to staff who set papers, led by the administrator.

const PAPER_NOTE =
  'Checked on this server: keys and options, marks, totals and sections. Wording and level are not read here.';

const live = (app: App, store: string, school: string) =>
  app.records.list(store, { school }).filter((r) => !r.deleted);

function accessOf(app: App, claims: TokenClaims) {
  const recorded = live(app, 'assessment_quality_access', claims.school).find(
    (r) => idOf(r.data.person) === claims.sub,
  );
  if (recorded)
    return { enabled: recorded.data.enabled === true, isLead: recorded.data.isLead === true };
  return { enabled: true, isLead: claims.role === 'admin' };
}

function requireAccess(ctx: RequestCtx): TokenClaims {
  const claims = requireRole(ctx, 'admin', 'teacher');
  if (!accessOf(ctx.app, claims).enabled)
    throw forbidden('The assessment checks are not open to you.');
  return claims;
}

/** The question sets the caller may see: a teacher's own, every one for the administrator. */
const visibleSet = (set: StoredRecord, claims: TokenClaims) =>
  claims.role === 'admin' || idOf(set.data.teacher) === claims.sub;

function labelOf(app: App, set: RecordData): string {
  const subjectId = idOf(set.subject);
  const subject = subjectId ? app.records.get('subjects', subjectId)?.data.name : null;
  return [trimmedText(subject) || 'Question set', trimmedText(set.paper)]
    .filter(Boolean)
    .join(' · ');
}

function personName(app: App, id: unknown): string {
  for (const store of ['schools', 'teachers', 'staff']) {
    const person = typeof id === 'string' ? app.records.get(store, id)?.data : null;
    const name = [trimmedText(person?.firstName), trimmedText(person?.lastName)]
      .filter(Boolean)
      .join(' ');
    if (name) return name;
  }
  return 'Administrator';
}

/** When a change went ahead over blocking findings: who gave which reason, the latest first. */
function overrideNoteOf(app: App, school: string, setId: string): string | null {
  const latest = live(app, 'assessment_overrides', school)
    .filter((o) => idOf(o.data.questionSet) === setId)
    .sort((a, b) => String(b.data.at).localeCompare(String(a.data.at)))[0];
  return latest
    ? `${personName(app, latest.data.by)} went ahead over these problems: ${trimmedText(latest.data.reason)}`
    : null;
}

function paperQuality(args: Input, ctx: RequestCtx) {
  const claims = requireAccess(ctx);
  const set = liveRecord(ctx, claims, 'questions', args.questionSet, 'Question paper');
  if (!visibleSet(set, claims)) throw forbidden('This question paper belongs to another teacher.');
  const findings = paperFindings(ctx.app, claims.school, set);
  const scripts = scriptsOf(ctx.app, claims.school, set);
  return {
    paperId: set.id,
    label: labelOf(ctx.app, set.data),
    status: set.data.status ?? null,
    ...countsOf(findings),
    findings,
    candidates: scripts.length,
    items: paperItems(paperView(set), scripts),
    topics: [],
    hasScheme: false,
    note: PAPER_NOTE,
    overrideNote: overrideNoteOf(ctx.app, claims.school, set.id),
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
    ...countsOf(paperFindings(ctx.app, claims.school, s)),
  }));
  // Papers that would mark students wrongly come first.
  return summaries.sort((a, b) => b.blocking - a.blocking || b.warnings - a.warnings);
}

const mean = (xs: number[]) => xs.reduce((a, b) => a + b, 0) / xs.length;

/** Each subject's class average of the students' term totals, from settled scores. */
function subjectAverages(view: ResultsView) {
  const term = view.app.records.get('terms', view.term);
  const components = term
    ? termComponents(view.app, view.school, term).map((c) => ({ id: c.id, ...c.data }))
    : [];
  const rules = view.app.records.get('schools', view.school)?.data.cassScoreRules;
  const bySubject = new Map<string, number[]>();
  for (const student of view.students) {
    const own = view.scores
      .filter((s) => s.student === student.id)
      .filter((s) => [undefined, null, 'APPROVED'].includes(s.grade.data.reviewStatus as never))
      .map((s) => ({ ...s.grade.data, subject: s.subject, cass: { id: s.cass } }));
    for (const t of subjectTermTotals(own, components, rules))
      if (t.id) bySubject.set(t.id, [...(bySubject.get(t.id) ?? []), t.total]);
  }
  return [...bySubject.entries()].map(([subjectId, totals]) => ({
    subjectId,
    name: trimmedText(view.app.records.get('subjects', subjectId)?.data.name) || 'Subject',
    average: Math.round(mean(totals) * 10) / 10,
    students: totals.length,
  }));
}

function resultsQuality(args: Input, ctx: RequestCtx) {
  const claims = requireAccess(ctx);
  if (!trimmedText(args.term) || !trimmedText(args.classSection))
    throw badInput('Send the term and the class.');
  const term = liveRecord(ctx, claims, 'terms', args.term, 'Term').id;
  const classSection = liveRecord(ctx, claims, 'class_sections', args.classSection, 'Class').id;
  const view = resultsView(ctx.app, claims.school, term, classSection);
  const findings = resultsFindings(ctx.app, claims.school, view);
  return {
    classSectionId: classSection,
    termId: term,
    students: view.students.length,
    subjects: subjectAverages(view),
    ...countsOf(findings),
    findings,
    note: null,
    overrideNote: null,
  };
}

function markAssessmentFindingChecked(args: Input, ctx: RequestCtx): Finding {
  const claims = requireAccess(ctx);
  if (!accessOf(ctx.app, claims).isLead)
    throw forbidden('Only a lead of the assessment checks marks findings as checked.');
  const key = trimmedText(args.key);
  const found = key ? findingByKey(ctx.app, claims.school, key) : null;
  if (!found) throw badInput('That finding was not found.');
  const checked = args.checked !== false;
  const fields = {
    checked,
    checkedBy: checked ? claims.sub : null,
    checkedByName: checked ? personName(ctx.app, claims.sub) : null,
    checkedAt: checked ? serverNow(ctx.app).toISOString() : null,
    checkNote: checked ? trimmedText(args.note) || null : null,
  };
  if (found.seeded) {
    ctx.app.writer.update(found.seeded, fields);
    return { ...found.finding, ...fields };
  }
  return saveCheck(ctx.app, claims.school, key, fields);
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
