// The generator form's values, the checks a request must pass, and the request itself. A failed
// request comes back to the form, so the form can also start from one.
export const ENGLISH_PAPERS: ReadonlyArray<[string, string]> = [
  ['paper 1', 'Paper 1 (Objective)'],
  ['paper 2', 'Paper 2 (Essay)'],
  ['paper 3', 'Paper 3 (Test of Oral)'],
];
export const GENERAL_TYPES = ['MIXED', 'MCQ', 'ESSAY', 'SHORT_ANSWER', 'TRUE_FALSE'] as const;

export const PAPER_1_COUNTS: ReadonlyArray<[string, string]> = [
  ['noOfAntonymQs', 'Number of Antonyms'],
  ['noOfSynonymQs', 'Number of Synonyms'],
  ['noOfFillGapQs', 'Number of Fill Gaps'],
  ['noOfInterpretationQs', 'Number of Interpretation Questions'],
  ['noOfSentenceCompletionQs', 'Number of Sentence Completions'],
  ['clozeTestLength', 'Number of Cloze Test'],
];
export const PAPER_3_COUNTS: ReadonlyArray<[string, string]> = [
  ['noOfVowelQs', 'Number of Vowel Questions'],
  ['noOfConsonantQs', 'No of Consonant Questions'],
  ['noOfRhymeQs', 'No of Rhyme Questions'],
  ['noOfStressQs', 'No of Stress Questions'],
  ['noOfStressPatternQs', 'No of Stress Pattern Questions'],
  ['noOfEmphaticStressQs', 'No of Emphatic Stress Questions'],
  ['noOfPhoneticSymbolQs', 'No of Phonetic Symbol Questions'],
];
const ALL_COUNTS = [
  'noOfQuestions',
  'noOfMCQs',
  'noOfEssayQuestions',
  'summarySentenceCount',
  ...PAPER_1_COUNTS.map(([k]) => k),
  ...PAPER_3_COUNTS.map(([k]) => k),
];

export type EnglishTopicField =
  | 'structureTopics'
  | 'compositionTopics'
  | 'speechworkTopics'
  | 'literatureTopics';

export interface GeneratorValues {
  subjectId: string | null;
  classLevel: number | null;
  type: string;
  counts: Record<string, string>;
  topics: string[];
  english: Record<EnglishTopicField, string>;
  comprehensionTopic: string;
  summaryTopic: string;
  includeLiterature: boolean;
  includeSpeechWork: boolean;
  includeSummary: boolean;
  includeComprehension: boolean;
  /** Objectives of topics picked from the scheme of work, by topic (trimmed, lower case). */
  objectives: Record<string, string>;
}

export type GeneratorRequest = Record<string, unknown> & {
  questionType: string;
  topics: string[];
  forSection: boolean;
};

export const isEnglish = (subjectName: unknown) =>
  typeof subjectName === 'string' && subjectName.trim().toLowerCase() === 'english language';

export const topicKey = (topic: string) => topic.trim().toLowerCase();

export const splitTopics = (text: string) =>
  text
    .split(',')
    .map((t) => t.trim())
    .filter(Boolean);

/**
 * An English paper's topic text after typed topics are added: merged with the list without
 * repeats, or, while the list is being edited, in its place (repeats still dropped).
 */
export function typedTopicText(list: string, typed: string, replace: boolean): string {
  const merged: string[] = [];
  for (const topic of [...(replace ? [] : splitTopics(list)), ...splitTopics(typed)])
    if (!merged.some((m) => topicKey(m) === topicKey(topic))) merged.push(topic);
  return merged.join(', ');
}

export function emptyValues(type = ''): GeneratorValues {
  return {
    subjectId: null,
    classLevel: null,
    type,
    counts: {},
    topics: [],
    english: {
      structureTopics: '',
      compositionTopics: '',
      speechworkTopics: '',
      literatureTopics: '',
    },
    comprehensionTopic: '',
    summaryTopic: '',
    includeLiterature: false,
    includeSpeechWork: false,
    includeSummary: false,
    includeComprehension: false,
    objectives: {},
  };
}

const filled = (values: GeneratorValues, key: string) => (values.counts[key] ?? '').trim() !== '';

function countsProblem(v: GeneratorValues): string | null {
  const all = (keys: readonly string[]) => keys.every((k) => filled(v, k));
  switch (v.type) {
    case 'MIXED':
      if (!filled(v, 'noOfMCQs')) return 'Enter number of MCQs';
      return filled(v, 'noOfEssayQuestions') ? null : 'Enter number of essay questions';
    case 'paper 1':
      return all(PAPER_1_COUNTS.map(([k]) => k)) ? null : 'Enter number of questions';
    case 'paper 3':
      return all(PAPER_3_COUNTS.map(([k]) => k)) ? null : 'Enter number of questions';
    // Paper 2 is written as essays: the essay count is always needed, and the summary's
    // sentence count whenever a summary is asked for.
    case 'paper 2':
      return filled(v, 'noOfEssayQuestions') &&
        (!v.includeSummary || filled(v, 'summarySentenceCount'))
        ? null
        : 'Enter number of questions';
    default:
      return filled(v, 'noOfQuestions') ? null : 'Enter number of questions';
  }
}

function topicsProblem(v: GeneratorValues, english: boolean): string | null {
  if (!english) return v.topics.length ? null : 'Enter at least one topic';
  const has = (f: EnglishTopicField) => splitTopics(v.english[f]).length > 0;
  if (v.type === 'paper 1')
    return has('structureTopics') || has('literatureTopics')
      ? null
      : 'Enter at least one structure topic';
  if (v.type === 'paper 2')
    return has('compositionTopics') ? null : 'Enter at least one composition topic';
  return has('speechworkTopics') ? null : 'Enter at least one speech work topic';
}

/** The first check the values fail, or null when the request may go. */
export function generatorProblem(v: GeneratorValues, english: boolean): string | null {
  if (!v.subjectId) return 'Select a subject';
  if (v.classLevel === null) return 'Select a class level';
  if (!v.type) return 'Select question type';
  return countsProblem(v) ?? topicsProblem(v, english);
}

const numberOrNull = (text: string | undefined) =>
  text === undefined || text.trim() === '' ? null : Number(text);

export function buildRequest(
  v: GeneratorValues,
  {
    subjectName,
    className,
    english,
    forSection,
  }: {
    subjectName: string;
    className: string;
    english: boolean;
    forSection: boolean;
  },
): GeneratorRequest {
  const englishList = (f: EnglishTopicField) => {
    const text = splitTopics(v.english[f]).join(', ');
    return english && text ? [text] : [];
  };
  const chosen = english
    ? (
        ['structureTopics', 'compositionTopics', 'speechworkTopics', 'literatureTopics'] as const
      ).flatMap((f) => splitTopics(v.english[f]))
    : v.topics.flatMap(splitTopics);
  return {
    subject: subjectName,
    classLevel: className,
    topics: english ? [] : v.topics,
    paper: english ? v.type : null,
    structureTopics: englishList('structureTopics'),
    compositionTopics: englishList('compositionTopics'),
    speechworkTopics: englishList('speechworkTopics'),
    literatureTopics: englishList('literatureTopics'),
    comprehensionTopic: v.comprehensionTopic,
    summaryTopic: v.summaryTopic,
    questionType: v.type,
    ...Object.fromEntries(ALL_COUNTS.map((k) => [k, numberOrNull(v.counts[k])])),
    includeComprehension: v.includeComprehension,
    includeSummary: v.includeSummary,
    topicDetails: chosen
      .filter((t) => v.objectives[topicKey(t)])
      .map((t) => ({ topic: t, objective: v.objectives[topicKey(t)] })),
    forSection,
  };
}

/** The form's values again from a request that failed; typing boxes start empty. */
export function valuesFromRequest(
  request: GeneratorRequest,
  base: Pick<GeneratorValues, 'subjectId' | 'classLevel'>,
): GeneratorValues {
  const v = emptyValues(String(request.questionType ?? ''));
  const first = (k: string) =>
    Array.isArray(request[k]) ? String((request[k] as unknown[])[0] ?? '') : '';
  return {
    ...v,
    ...base,
    counts: Object.fromEntries(
      ALL_COUNTS.filter((k) => request[k] !== null && request[k] !== undefined).map((k) => [
        k,
        String(request[k]),
      ]),
    ),
    topics: Array.isArray(request.topics) ? request.topics.map(String) : [],
    english: {
      structureTopics: first('structureTopics'),
      compositionTopics: first('compositionTopics'),
      speechworkTopics: first('speechworkTopics'),
      literatureTopics: first('literatureTopics'),
    },
    comprehensionTopic: String(request.comprehensionTopic ?? ''),
    summaryTopic: String(request.summaryTopic ?? ''),
    includeSummary: request.includeSummary === true,
    includeComprehension: request.includeComprehension === true,
    objectives: Object.fromEntries(
      (Array.isArray(request.topicDetails)
        ? (request.topicDetails as Array<{ topic: string; objective: string }>)
        : []
      ).map((d) => [topicKey(d.topic), d.objective]),
    ),
  };
}
