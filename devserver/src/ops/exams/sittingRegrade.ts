import { counted } from '@tvh/common/naming/counted';
import type { App } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { recordList } from '../platform/input.js';
import { isKeyed, keyedFeedback, keyedScore, questionsOf } from '../grading/keyMarking.js';

// The live monitor's regrade: a sitting's choice answers marked again by their questions' keys
// as they stand now, so a key corrected after the paper was sat reaches every script. Answers a
// key cannot mark keep their marks, and so does a teacher's adjusted score.

const GRADES = 'grade_records';

const num = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const round2 = (n: number) => Math.round(n * 100) / 100;

/** The student's marked scripts on the paper's question sets, each with its set. */
function scriptsOf(app: App, school: string, paper: string, student: string) {
  const sets = new Map(
    app.records
      .list('questions', { school })
      .filter((q) => !q.deleted && idOf(q.data.examType) === paper)
      .map((q) => [q.id, q]),
  );
  return app.records
    .list(GRADES, { school })
    .filter(
      (g) =>
        !g.deleted && idOf(g.data.student) === student && sets.has(idOf(g.data.question) ?? ''),
    )
    .map((g) => ({ grade: g, set: sets.get(idOf(g.data.question) as string) as StoredRecord }));
}

/** One script re-marked: the changed fields, or null when no mark moves. */
function remarked(grade: RecordData, set: RecordData, at: string) {
  const submitted = recordList(grade.submittedAnswers);
  const marks = recordList(grade.aiAnswers).map((a) => ({ ...a }));
  let changed = 0;
  for (const q of questionsOf(set).filter(isKeyed)) {
    const given = submitted.find((a) => a.id === q.id);
    if (!given) continue;
    const score = keyedScore(q, given.answer);
    const mark = marks.find((m) => m.questionId === q.id);
    if (mark && num(mark.aiTotalScore) === score) continue;
    changed += 1;
    const fresh = { aiTotalScore: score, aiFeedback: keyedFeedback(score) };
    if (mark) Object.assign(mark, fresh);
    else
      marks.push({
        questionId: q.id,
        aiUsed: true,
        aiCriteria: [],
        ...fresh,
        aiMaxPossibleScore: num(q.points) ?? 1,
        teacherAdjustedScore: null,
        teacherFeedback: null,
      });
  }
  if (changed === 0) return { changed, patch: null };
  const byMark = (m: RecordData) => num(m.teacherAdjustedScore) ?? num(m.aiTotalScore) ?? 0;
  const total = marks.reduce((s, m) => s + byMark(m), 0);
  const aiTotal = marks.reduce((s, m) => s + (num(m.aiTotalScore) ?? 0), 0);
  const max =
    num(grade.aiMaxPossibleScore) ??
    marks.reduce((s, m) => s + (num(m.aiMaxPossibleScore) ?? 0), 0);
  const patch: RecordData = {
    aiAnswers: marks,
    aiTotalScore: round2(aiTotal),
    percentage: max > 0 ? round2((total / max) * 100) : 0,
    submittedAnswers: submitted.map((a) => {
      const mark = marks.find((m) => m.questionId === a.id);
      return mark
        ? { ...a, score: mark.aiTotalScore ?? null, feedback: mark.aiFeedback ?? null }
        : a;
    }),
    regradedAt: at,
  };
  if (num(grade.teacherTotalScore) !== null) patch.teacherTotalScore = round2(total);
  return { changed, patch };
}

/**
 * Marks the student's sitting of the paper again by the keys and answers what it says: how
 * many answers changed. A sitting with no marked script has nothing a regrade could work on.
 */
export function regradeSitting(
  app: App,
  school: string,
  paper: string,
  student: string,
  at: string,
): string {
  const scripts = scriptsOf(app, school, paper, student);
  if (scripts.length === 0)
    throw badInput('This sitting has no marked answers yet, so there is nothing to regrade.');
  let changed = 0;
  for (const { grade, set } of scripts) {
    const out = remarked(grade.data, set.data, at);
    changed += out.changed;
    if (out.patch) app.writer.update(grade, out.patch);
  }
  if (changed > 0) app.writer.notify(school, [GRADES]);
  return changed === 0
    ? 'Regrade successful: every answer already had the mark its key gives.'
    : `Regrade successful: ${counted(changed, 'answer')} changed.`;
}
