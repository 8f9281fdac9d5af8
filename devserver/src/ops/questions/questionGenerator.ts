import { keyFieldValue } from '@tvh/common/stores/storeKeys';
import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { teaches } from '../grading/cassGrades.js';
import { requireRole } from '../platform/guard.js';
import { idOf, type Input, liveRecord } from '../platform/schoolRecords.js';
import { objectInput, trimmedText } from '../platform/input.js';

// The question generator's stand-in and the scheme-of-work topics it offers. No language model
// runs here: `generateQuestion` answers questions built from the request (the asked number of
// the asked kinds, one topic each), so screens and tests see exactly what they asked for.
// Schemes and their weeks are records a test seeds (stores `schemes_of_work` and
// `scheme_of_work_weeks`).

const SCHEMES = 'schemes_of_work';
const WEEKS = 'scheme_of_work_weeks';
const REASONS = ['MARKED', 'LESSONS', 'ASSIGNMENT'];

const count = (v: unknown): number => {
  const n = Number(v);
  return v === null || v === undefined || v === '' || !Number.isInteger(n) || n < 0 ? 0 : n;
};

const topicsOf = (input: Input): string[] =>
  [
    ...(Array.isArray(input.topics) ? input.topics : []),
    ...['structureTopics', 'compositionTopics', 'speechworkTopics', 'literatureTopics'].flatMap(
      (k) => (Array.isArray(input[k]) ? input[k] : []),
    ),
  ]
    .flatMap((t) => String(t).split(','))
    .map((t) => t.trim())
    .filter(Boolean);

let serial = 0;
const localId = (prefix: string) => `${prefix}${Date.now() % 1_000_000}a${(serial += 1)}`;

function question(kind: string, topic: string, n: number, section: string) {
  const base = {
    id: localId('Q'),
    section,
    questionType: kind,
    question: `<p>Question ${n} on ${topic}</p>`,
    topic,
    difficulty: 'MEDIUM',
    explanation: '',
    image: '',
    video: '',
    points: kind === 'ESSAY' ? 5 : 1,
    options: [] as string[],
    answer: '',
    rubric: null as unknown,
  };
  if (kind === 'MCQ')
    return {
      ...base,
      options: ['A', 'B', 'C', 'D'].map((l) => `${topic} ${l}`),
      answer: `${topic} A`,
    };
  if (kind === 'TRUE_FALSE') return { ...base, options: ['True', 'False'], answer: 'True' };
  if (kind === 'SHORT_ANSWER') return { ...base, answer: `About ${topic}` };
  return {
    ...base,
    rubric: {
      excellent: { criteria: `Explains ${topic} fully`, points: 5 },
      good: { criteria: `Explains ${topic}`, points: 4 },
      fair: { criteria: `Names ${topic}`, points: 2 },
      poor: { criteria: 'Attempts an answer', points: 1 },
    },
  };
}

function section(kind: string, n: number, topics: string[]) {
  const id = localId('S');
  return {
    id,
    name: `${kind.replace('_', ' ').toLowerCase()} questions`,
    type: kind,
    instructions: '',
    passage: '',
    questions: Array.from({ length: n }, (_, i) =>
      question(kind, topics[i % topics.length], i + 1, id),
    ),
  };
}

const PAPER_COUNTS: Readonly<Record<string, string[]>> = {
  'paper 1': [
    'noOfAntonymQs',
    'noOfSynonymQs',
    'noOfFillGapQs',
    'noOfInterpretationQs',
    'noOfSentenceCompletionQs',
    'clozeTestLength',
  ],
  'paper 3': [
    'noOfVowelQs',
    'noOfConsonantQs',
    'noOfRhymeQs',
    'noOfStressQs',
    'noOfStressPatternQs',
    'noOfEmphaticStressQs',
    'noOfPhoneticSymbolQs',
  ],
};

function generateQuestion(args: Input, ctx: RequestCtx) {
  requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  const kind = trimmedText(input.questionType);
  const topics = topicsOf(input);
  if (!topics.length) throw badInput('Give at least one topic.');
  const paper = kind.toLowerCase();
  if (kind === 'MIXED')
    return {
      sections: [
        section('MCQ', count(input.noOfMCQs), topics),
        section('ESSAY', count(input.noOfEssayQuestions), topics),
      ].filter((s) => s.questions.length),
    };
  if (PAPER_COUNTS[paper]) {
    const n = PAPER_COUNTS[paper].reduce((sum, k) => sum + count(input[k]), 0);
    return { sections: [section('MCQ', n, topics)] };
  }
  if (paper === 'paper 2')
    return { sections: [section('ESSAY', count(input.noOfEssayQuestions), topics)] };
  if (!['MCQ', 'ESSAY', 'SHORT_ANSWER', 'TRUE_FALSE'].includes(kind))
    throw badInput('Choose the kind of questions to write.');
  return { sections: [section(kind, count(input.noOfQuestions), topics)] };
}

/** A teacher reaches only the schemes of the subjects and classes they teach. */
function mayReach(app: App, claims: TokenClaims, subject: string, level: number): boolean {
  return claims.role === 'admin' || teaches(app, claims, subject, level);
}

function weekOf(week: StoredRecord, me: string) {
  const markedBy = Array.isArray(week.data.markedBy) ? week.data.markedBy.map(String) : [];
  const seeded = (Array.isArray(week.data.doneBy) ? week.data.doneBy : [])
    .map(String)
    .filter((r) => r !== 'MARKED' && REASONS.includes(r));
  const doneBy = [...(markedBy.length ? ['MARKED'] : []), ...seeded];
  return {
    id: week.id,
    weekNumber: week.data.weekNumber ?? null,
    objective: week.data.objective ?? '',
    done: doneBy.length > 0,
    doneBy,
    markedByMe: markedBy.includes(me),
    topics: (Array.isArray(week.data.topics) ? week.data.topics : []).map((t) => {
      const o = objectInput(t);
      return { title: o.title ?? '', strand: o.strand ?? '', objective: o.objective ?? '' };
    }),
  };
}

function schemeTopicsForQuestions(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const subject = trimmedText(args.subject);
  const level = Number(args.classGrade);
  if (!subject || !Number.isInteger(level) || level < 0)
    throw badInput('Choose a subject and a class.');
  if (!mayReach(ctx.app, claims, subject, level))
    throw forbidden('You do not teach this subject in this class.');
  const term = trimmedText(args.term);
  const scheme = ctx.app.records
    .list(SCHEMES, { school: claims.school })
    .filter((s) => !s.deleted)
    .find(
      (s) =>
        idOf(s.data.subject) === subject &&
        Number(s.data.classGrade) === level &&
        (!term || !s.data.term || idOf(s.data.term) === term),
    );
  if (!scheme) return null;
  const weeks = ctx.app.records
    .list(WEEKS, { school: claims.school })
    .filter((w) => !w.deleted && schemeOfWeek(w) === scheme.id)
    .sort((a, b) => Number(a.data.weekNumber) - Number(b.data.weekNumber));
  return {
    approved: scheme.data.approved === true,
    schemeId: scheme.id,
    currentWeek: scheme.data.currentWeek ?? null,
    weeks: weeks.map((w) => weekOf(w, claims.sub)),
  };
}

/** The scheme a week belongs to, kept as `schemeOfWorkId` (a week pushed by a computer too). */
const schemeOfWeek = (week: StoredRecord): string | null => {
  const scheme = keyFieldValue(week.data, 'schemeOfWorkId');
  return typeof scheme === 'string' ? scheme : null;
};

function markSchemeWeekDone(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const week = liveRecord(ctx, claims, WEEKS, args.week, 'Scheme week');
  const scheme = liveRecord(ctx, claims, SCHEMES, schemeOfWeek(week), 'Scheme of work');
  if (!mayReach(ctx.app, claims, idOf(scheme.data.subject) ?? '', Number(scheme.data.classGrade)))
    throw forbidden('You do not teach this subject in this class.');
  const markedBy = (Array.isArray(week.data.markedBy) ? week.data.markedBy.map(String) : []).filter(
    (id) => id !== claims.sub,
  );
  if (args.done === true) markedBy.push(claims.sub);
  const saved = ctx.app.writer.update(week, { markedBy });
  return weekOf(saved, claims.sub);
}

export const questionGeneratorFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    schemeTopicsForQuestions: {
      type: 'SchemeTopicsForQuestions',
      resolve: schemeTopicsForQuestions,
    },
  },
  mutation: {
    generateQuestion: { type: 'GeneratedQuestions', resolve: generateQuestion },
    markSchemeWeekDone: { type: 'SchemeWeek', resolve: markSchemeWeekDone },
  },
};
