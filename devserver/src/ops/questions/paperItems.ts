import type { App } from '../../appTypes.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { withoutTags } from '../../richText.js';
import { idOf } from '../platform/schoolRecords.js';
import { recordList, trimmedText } from '../platform/input.js';
import { isKeyed, pointsOf, sameAnswer } from '../grading/keyMarking.js';
import type { PaperView } from './assessmentChecks.js';

// How each question of a paper worked on its marked scripts: how many answered it, the share of
// its marks students got, whether students who did well on the rest of the paper did better on
// it, and how often each option was chosen.

const num = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const round2 = (n: number) => Math.round(n * 100) / 100;
const mean = (xs: number[]) => xs.reduce((a, b) => a + b, 0) / xs.length;

/** The mark a script got on a question: the teacher's adjusted score, else the marking's. */
function markOn(grade: RecordData, questionId: string): number | null {
  const mark = recordList(grade.aiAnswers).find((a) => a.questionId === questionId);
  return mark ? (num(mark.teacherAdjustedScore) ?? num(mark.aiTotalScore)) : null;
}

const givenOn = (grade: RecordData, questionId: string) =>
  recordList(grade.submittedAnswers).find((a) => a.id === questionId)?.answer;

/** Pearson correlation of the pairs, or null when either side does not vary. */
function correlation(pairs: Array<[number, number]>): number | null {
  if (pairs.length < 3) return null;
  const mx = mean(pairs.map((p) => p[0]));
  const my = mean(pairs.map((p) => p[1]));
  let sxy = 0;
  let sxx = 0;
  let syy = 0;
  for (const [x, y] of pairs) {
    sxy += (x - mx) * (y - my);
    sxx += (x - mx) ** 2;
    syy += (y - my) ** 2;
  }
  return sxx > 0 && syy > 0 ? round2(sxy / Math.sqrt(sxx * syy)) : null;
}

export function scriptsOf(app: App, school: string, set: StoredRecord): RecordData[] {
  return app.records
    .list('grade_records', { school })
    .filter((g) => !g.deleted && idOf(g.data.question) === set.id)
    .map((g) => g.data);
}

/** The per-question figures of the paper's report, from its marked scripts. */
export function paperItems(view: PaperView, scripts: RecordData[]) {
  const totals = scripts.map((g) =>
    view.questions.reduce((s, { q }) => s + (markOn(g, String(q.id)) ?? 0), 0),
  );
  return view.questions.map(({ q, number }) => {
    const id = String(q.id);
    const points = pointsOf(q);
    const marks = scripts.map((g) => markOn(g, id));
    const scored = marks.filter((m): m is number => m !== null);
    const pairs = marks.flatMap(
      (m, i): Array<[number, number]> => (m === null ? [] : [[m, totals[i] - m]]),
    );
    const options = isKeyed(q)
      ? (Array.isArray(q.options) && q.options.length ? q.options : ['True', 'False']).map((o) => {
          const text = withoutTags(o, ' ').trim();
          return {
            text,
            count: scripts.filter((g) => sameAnswer(withoutTags(givenOn(g, id), ' '), text)).length,
            isKey: sameAnswer(text, withoutTags(q.answer, ' ')),
          };
        })
      : [];
    return {
      questionId: id,
      number,
      type: q.questionType ?? null,
      text: withoutTags(q.question, ' ').replace(/\s+/g, ' ').trim(),
      points,
      answered: scripts.filter((g) => trimmedText(givenOn(g, id)) !== '').length,
      facility: scored.length && points > 0 ? round2(mean(scored) / points) : null,
      discrimination: correlation(pairs),
      options,
    };
  });
}
