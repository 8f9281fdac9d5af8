import { computeQuestionSetTotals } from '@tvh/common/questionSets/questionSetTotals';
import { findGradeRow } from '@tvh/common/grades/gradeScale';
import type { App } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { withoutTags } from '../../richText.js';
import { idOf } from '../platform/schoolRecords.js';
import { recordList, trimmedText } from '../platform/input.js';
import { isKeyed, questionsOf, sameAnswer } from '../grading/keyMarking.js';
import { classmatesOf, notEnteredFor } from '../reports/terminalBuild.js';

// The assessment checks: what the stored papers and grade records show without reading a
// question for sense. Every rule is one row of RULES; a finding's key names its paper or class
// and term, the rule and what it points at, so the same problem keeps its key (and its checked
// mark) from one check to the next. Findings only a reader of the questions could make (wording,
// level, ambiguity) are not worked out here: they are records of `assessment_findings`, shown
// beside the computed ones and marked checked the same way.

export type Severity = 'BLOCKING' | 'WARNING' | 'ADVICE';

/** A problem a rule found, before its key and checked mark are added. */
interface Hit {
  at: string;
  title: string;
  detail: string;
  questionId?: string;
  studentId?: string;
  subjectId?: string;
}

interface PaperQuestion {
  q: RecordData;
  number: number;
}

export interface PaperView {
  set: StoredRecord;
  sections: RecordData[];
  questions: PaperQuestion[];
}

interface ResultScore {
  grade: StoredRecord;
  student: string;
  subject: string;
  cass: string;
}

export interface ResultsView {
  app: App;
  school: string;
  term: string;
  classSection: string;
  students: StoredRecord[];
  scores: ResultScore[];
  scale: unknown;
}

type Rule =
  | { scope: 'paper'; code: string; severity: Severity; find: (p: PaperView) => Hit[] }
  | { scope: 'results'; code: string; severity: Severity; find: (r: ResultsView) => Hit[] };

const CHECKS = 'assessment_finding_checks';
const SEEDED = 'assessment_findings';

const live = (app: App, store: string, school: string) =>
  app.records.list(store, { school }).filter((r) => !r.deleted);

const plain = (v: unknown) => withoutTags(typeof v === 'string' ? v : '', ' ').trim();

/** A choice question's options as texts; a true-or-false question always offers both. */
function optionsOf(q: RecordData): string[] {
  const options = Array.isArray(q.options) ? q.options.map((o) => plain(o)) : [];
  return options.length === 0 && q.questionType === 'TRUE_FALSE' ? ['True', 'False'] : options;
}

const points = (q: RecordData) => (typeof q.points === 'number' ? q.points : Number(q.points));
const label = (p: PaperQuestion) => `Question ${p.number}`;
const perQuestion = (p: PaperView, find: (q: PaperQuestion) => Hit | null) =>
  p.questions.map(find).filter((h): h is Hit => h !== null);

function personName(app: App, id: string): string {
  const person = app.records.get('students', id)?.data;
  return (
    [trimmedText(person?.firstName), trimmedText(person?.lastName)].filter(Boolean).join(' ') ||
    'A student'
  );
}

const nameOf = (app: App, store: string, id: string, fallback: string) =>
  trimmedText(app.records.get(store, id)?.data.name) || fallback;

const RULES: Rule[] = [
  {
    scope: 'paper',
    code: 'NO_SECTIONS',
    severity: 'BLOCKING',
    find: (p) =>
      p.sections.length > 0
        ? []
        : [
            {
              at: 'paper',
              title: 'The paper has no sections',
              detail: 'Nobody can score on a paper without questions. Add its sections first.',
            },
          ],
  },
  {
    scope: 'paper',
    code: 'EMPTY_SECTION',
    severity: 'WARNING',
    find: (p) =>
      p.sections
        .map((s, i) => ({ s, i }))
        .filter(({ s }) => recordList(s.questions).length === 0)
        .map(({ s, i }) => ({
          at: trimmedText(s.id) || `section-${i + 1}`,
          title: `Section ${i + 1}${trimmedText(s.name) ? ` (${trimmedText(s.name)})` : ''} has no questions`,
          detail: 'Add its questions or remove the section.',
        })),
  },
  {
    scope: 'paper',
    code: 'KEY_NOT_AN_OPTION',
    severity: 'BLOCKING',
    find: (p) =>
      perQuestion(p, (pq) => {
        if (!isKeyed(pq.q)) return null;
        const key = plain(pq.q.answer);
        if (key && optionsOf(pq.q).some((o) => sameAnswer(o, key))) return null;
        return {
          at: String(pq.q.id),
          questionId: String(pq.q.id),
          title: `${label(pq)}: the key is not one of its options`,
          detail: key
            ? `The key "${key}" matches none of the options, so every answer would be marked wrong.`
            : 'The question has no key, so every answer would be marked wrong.',
        };
      }),
  },
  {
    scope: 'paper',
    code: 'DUPLICATE_OPTIONS',
    severity: 'WARNING',
    find: (p) =>
      perQuestion(p, (pq) => {
        const seen = optionsOf(pq.q).filter((o) => o !== '');
        const twice = seen.find((o, i) => seen.findIndex((x) => sameAnswer(x, o)) !== i);
        if (twice === undefined) return null;
        return {
          at: String(pq.q.id),
          questionId: String(pq.q.id),
          title: `${label(pq)} offers the same option twice`,
          detail: `"${twice}" appears more than once among its options.`,
        };
      }),
  },
  {
    scope: 'paper',
    code: 'NO_MARKS',
    severity: 'BLOCKING',
    find: (p) =>
      perQuestion(p, (pq) => {
        const n = points(pq.q);
        if (Number.isFinite(n) && n > 0) return null;
        return {
          at: String(pq.q.id),
          questionId: String(pq.q.id),
          title: `${label(pq)} carries no marks`,
          detail: 'Nobody can score on it. Give it the marks it is worth.',
        };
      }),
  },
  {
    scope: 'paper',
    code: 'RUBRIC_ABOVE_MARKS',
    severity: 'WARNING',
    find: (p) =>
      perQuestion(p, (pq) => {
        const n = points(pq.q);
        const rubric = pq.q.rubric && typeof pq.q.rubric === 'object' ? pq.q.rubric : {};
        const levels = Object.values(rubric as RecordData).map((l) =>
          Number((l as RecordData | null)?.points),
        );
        const top = Math.max(...levels.filter(Number.isFinite));
        if (!Number.isFinite(n) || n <= 0 || !(top > n)) return null;
        return {
          at: String(pq.q.id),
          questionId: String(pq.q.id),
          title: `${label(pq)}: a rubric level gives more than its ${n} marks`,
          detail: `Its marking scheme goes up to ${top} marks.`,
        };
      }),
  },
  {
    scope: 'paper',
    code: 'TOTAL_MISMATCH',
    severity: 'WARNING',
    find: (p) => {
      if (p.questions.length === 0) return [];
      const sums = computeQuestionSetTotals(p.sections as never);
      const stated = Number(p.set.data.totalPoints ?? 0);
      if (stated === sums.totalPoints) return [];
      return [
        {
          at: 'paper',
          title: `The paper's total is ${stated} marks; its questions add up to ${sums.totalPoints}`,
          detail: 'Percentages are worked out of the total. Save the paper again to correct it.',
        },
      ];
    },
  },
  {
    scope: 'paper',
    code: 'COUNT_MISMATCH',
    severity: 'WARNING',
    find: (p) => {
      if (p.questions.length === 0) return [];
      const sums = computeQuestionSetTotals(p.sections as never);
      const stated = Number(p.set.data.totalQuestions ?? 0);
      if (stated === sums.totalQuestions) return [];
      return [
        {
          at: 'paper',
          title: `The paper says it has ${stated} questions to answer; it has ${sums.totalQuestions}`,
          detail: 'Students see the stated number. Save the paper again to correct it.',
        },
      ];
    },
  },
  {
    scope: 'results',
    code: 'SCORE_OUTSIDE_SCALE',
    severity: 'BLOCKING',
    find: (r) =>
      r.scores.flatMap((s) => {
        const value = s.grade.data.percentage;
        if (typeof value !== 'number') return [];
        if (value >= 0 && value <= 100 && findGradeRow(value, r.scale)) return [];
        return [
          {
            at: s.grade.id,
            studentId: s.student,
            subjectId: s.subject,
            title: `${personName(r.app, s.student)}: a ${nameOf(r.app, 'subjects', s.subject, 'subject')} score of ${value}% is outside the grade scale`,
            detail: `The ${nameOf(r.app, 'cass', s.cass, 'score')} mark has no grade. Correct the score.`,
          },
        ];
      }),
  },
  {
    scope: 'results',
    code: 'DUPLICATE_SCORE',
    severity: 'BLOCKING',
    find: (r) => {
      const groups = new Map<string, ResultScore[]>();
      for (const s of r.scores) {
        const k = `${s.student}:${s.subject}:${s.cass}`;
        groups.set(k, [...(groups.get(k) ?? []), s]);
      }
      return [...groups.entries()]
        .filter(([, g]) => g.length > 1)
        .map(([k, [s, ...rest]]) => ({
          at: k,
          studentId: s.student,
          subjectId: s.subject,
          title: `${personName(r.app, s.student)} has ${rest.length + 1} ${nameOf(r.app, 'cass', s.cass, 'score')} scores in ${nameOf(r.app, 'subjects', s.subject, 'a subject')}`,
          detail: 'Only one of them counts on the report. Remove the others.',
        }));
    },
  },
  {
    scope: 'results',
    code: 'MISSING_SCORE',
    severity: 'WARNING',
    find: (r) => notEntered(r, false),
  },
  {
    scope: 'results',
    code: 'SCORE_UNDER_REVIEW',
    severity: 'ADVICE',
    find: (r) => notEntered(r, true),
  },
];

/** Each student's scores that are missing (or, with `pending`, still under review). */
function notEntered(r: ResultsView, pending: boolean): Hit[] {
  return r.students.flatMap((st) =>
    notEnteredFor(r.app, r.school, { student: st.id, class: r.classSection, term: r.term })
      .filter((item) => item.pending === pending)
      .map((item) => ({
        at: `${st.id}:${item.subjectName}:${item.cassName}`,
        studentId: st.id,
        title: pending
          ? `${personName(r.app, st.id)}: the ${item.cassName} score in ${item.subjectName} is still under review`
          : `${personName(r.app, st.id)} has no ${item.cassName} score in ${item.subjectName}`,
        detail: pending
          ? 'It counts once the review approves it.'
          : 'The report counts it under the school’s rule for missing scores.',
      })),
  );
}

export interface Finding {
  key: string;
  code: string | null;
  severity: string;
  title: string;
  detail: string;
  questionId: string | null;
  studentId: string | null;
  subjectId: string | null;
  checked: boolean;
  checkedByName: string | null;
  checkedAt: string | null;
  checkNote: string | null;
}

function checksOf(app: App, school: string): Map<string, RecordData> {
  return new Map(live(app, CHECKS, school).map((c) => [trimmedText(c.data.key), c.data]));
}

function checkFields(check: RecordData | undefined) {
  return {
    checked: check?.checked === true,
    checkedByName: (check?.checkedByName as string | undefined) ?? null,
    checkedAt: (check?.checkedAt as string | undefined) ?? null,
    checkNote: (check?.checkNote as string | undefined) ?? null,
  };
}

/** A finding standing in for the inspector that reads questions, as it was recorded. */
const seededFinding = (f: StoredRecord): Finding => ({
  key: trimmedText(f.data.key) || f.id,
  code: (f.data.code as string | undefined) ?? null,
  severity: (f.data.severity as string | undefined) ?? 'ADVICE',
  title: (f.data.title as string | undefined) ?? '',
  detail: (f.data.detail as string | undefined) ?? '',
  questionId: (f.data.questionId as string | undefined) ?? null,
  studentId: (f.data.studentId as string | undefined) ?? null,
  subjectId: (f.data.subjectId as string | undefined) ?? null,
  ...checkFields(f.data),
});

function applied<V>(
  app: App,
  school: string,
  scope: 'paper' | 'results',
  prefix: string,
  view: V,
  only?: Severity,
): Finding[] {
  const checks = checksOf(app, school);
  const rules = RULES.filter((r) => r.scope === scope && (!only || r.severity === only));
  return rules.flatMap((rule) =>
    (rule.find as (v: V) => Hit[])(view).map((hit) => {
      const key = `${prefix}:${rule.code}:${hit.at}`;
      return {
        key,
        code: rule.code,
        severity: rule.severity,
        title: hit.title,
        detail: hit.detail,
        questionId: hit.questionId ?? null,
        studentId: hit.studentId ?? null,
        subjectId: hit.subjectId ?? null,
        ...checkFields(checks.get(key)),
      };
    }),
  );
}

export function paperView(set: StoredRecord): PaperView {
  return {
    set,
    sections: recordList(set.data.sections),
    questions: questionsOf(set.data).map((q, i) => ({ q, number: i + 1 })),
  };
}

const paperPrefix = (setId: string) => `paper:${setId}`;
const resultsPrefix = (term: string, classSection: string) => `results:${term}:${classSection}`;

/** Every finding on a question set: the rules' and the recorded ones. */
export function paperFindings(app: App, school: string, set: StoredRecord): Finding[] {
  const seeded = live(app, SEEDED, school)
    .filter((f) => idOf(f.data.questionSet) === set.id)
    .map(seededFinding);
  return [...applied(app, school, 'paper', paperPrefix(set.id), paperView(set)), ...seeded];
}

/** The class's term as the results rules read it: its students and their CASS scores. */
export function resultsView(
  app: App,
  school: string,
  term: string,
  classSection: string,
): ResultsView {
  const students = classmatesOf(app, school, classSection);
  const ids = new Set(students.map((s) => s.id));
  const scores = live(app, 'grade_records', school)
    .filter(
      (g) =>
        idOf(g.data.cass) !== null &&
        idOf(g.data.term) === term &&
        ids.has(idOf(g.data.student) ?? ''),
    )
    .map((g) => ({
      grade: g,
      student: idOf(g.data.student) as string,
      subject: idOf(g.data.subject) ?? '',
      cass: idOf(g.data.cass) as string,
    }));
  const prefs = app.records.get('schools', school)?.data.reportPreferences as RecordData | null;
  return { app, school, term, classSection, students, scores, scale: prefs?.gradeSystem };
}

/** Every finding on a class's results for a term: the rules' and the recorded ones. */
export function resultsFindings(app: App, school: string, view: ResultsView): Finding[] {
  const here = (f: RecordData) =>
    idOf(f.term) === view.term && idOf(f.classSection) === view.classSection;
  const seeded = live(app, SEEDED, school)
    .filter((f) => here(f.data))
    .map(seededFinding);
  const prefix = resultsPrefix(view.term, view.classSection);
  return [...applied(app, school, 'results', prefix, view), ...seeded];
}

/**
 * Unchecked BLOCKING findings on a report's student in the results of their class's term: they
 * stop the report's publishing without a reason. Recorded findings name the student, and the
 * term when they belong to one.
 */
export function blockingResultFindingsFor(app: App, school: string, report: RecordData): Finding[] {
  const student = idOf(report.student);
  const term = idOf(report.term);
  const section = idOf(report.class);
  if (!student) return [];
  const computed =
    term && section
      ? applied(
          app,
          school,
          'results',
          resultsPrefix(term, section),
          resultsView(app, school, term, section),
          'BLOCKING',
        ).filter((f) => f.studentId === student)
      : [];
  const seeded = live(app, SEEDED, school)
    .filter(
      (f) =>
        idOf(f.data.studentId ?? f.data.student) === student &&
        (idOf(f.data.term) === null || idOf(f.data.term) === term),
    )
    .map(seededFinding);
  return [...computed, ...seeded].filter(isOpenBlocking);
}

export const isOpenBlocking = (f: Finding) => f.severity === 'BLOCKING' && !f.checked;

export function countsOf(findings: Finding[]) {
  const open = findings.filter((f) => !f.checked);
  const of = (severity: string) => open.filter((f) => f.severity === severity).length;
  return { blocking: of('BLOCKING'), warnings: of('WARNING'), advice: of('ADVICE') };
}

/** Unchecked BLOCKING findings of a question set: they stop its approval without a reason. */
export function blockingFindingsOf(app: App, school: string, setId: string): Finding[] {
  const set = app.records.get('questions', setId);
  if (!set || set.deleted || set.school !== school) return [];
  return paperFindings(app, school, set).filter(isOpenBlocking);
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

/**
 * The finding a key names, worked out afresh from the paper or the class's term it points at,
 * or recorded; null when no such finding stands now.
 */
export function findingByKey(app: App, school: string, key: string) {
  const seeded = live(app, SEEDED, school).find((f) => (trimmedText(f.data.key) || f.id) === key);
  if (seeded) return { seeded, finding: seededFinding(seeded) };
  const [scope, a, b] = key.split(':');
  let findings: Finding[] = [];
  if (scope === 'paper' && a) {
    const set = app.records.get('questions', a);
    if (set && !set.deleted && set.school === school) findings = paperFindings(app, school, set);
  } else if (scope === 'results' && a && b)
    findings = resultsFindings(app, school, resultsView(app, school, a, b));
  const finding = findings.find((f) => f.key === key);
  return finding ? { seeded: null, finding } : null;
}

/** Marks a computed finding checked (or not) under its key. */
export function saveCheck(app: App, school: string, key: string, fields: RecordData): Finding {
  const existing = live(app, CHECKS, school).find((c) => trimmedText(c.data.key) === key);
  if (existing) app.writer.update(existing, fields);
  else app.writer.create(CHECKS, school, { key, ...fields });
  const found = findingByKey(app, school, key);
  if (!found) throw new Error('A checked finding went missing.');
  return found.finding;
}
