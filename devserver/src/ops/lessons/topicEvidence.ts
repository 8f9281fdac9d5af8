import { counted } from '@tvh/common/naming/counted';
import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { qualityReader } from './qualityActions.js';
import { TOPICS, type Input } from './schemeRecords.js';
import {
  currentWeekOf,
  isPlanned,
  marksOf,
  notesOf,
  rowLabels,
  schemeWeeks,
  teachingRow,
  weekTopics,
  type Reader,
  type TeachingRow,
} from './teachingRows.js';
import { withoutTags } from '../../richText.js';
import { recordList, trimmedText } from '../platform/input.js';

// Which questions tested each topic of a class's scheme, and what its students scored on them.
// A question belongs to a topic linked by hand, else to the topic its Topic box names, else to
// the one topic of the scheme week its assignment was set for. A question with none of these is
// left out of every score until it is linked.

export const LINKS = 'question_topic_links';
const SOURCE_KIND = 'ASSIGNMENT';
/** The kinds of record whose questions are linked to topics: assignments alone, for now. */
export const QUESTION_SOURCE_KINDS = [SOURCE_KIND];
/** Fewer marks than this on a topic make its percentage a weak sign. */
const THIN_MARKS = 6;
const MACHINE_MARKED = ['MCQ', 'TRUE_FALSE'];

const live = (rec: StoredRecord | null | undefined): rec is StoredRecord => !!rec && !rec.deleted;
const plain = (v: unknown) => withoutTags(v).replace(/\s+/g, ' ').trim();

interface Mark {
  student: string;
  scored: number;
  possible: number;
}

interface Question {
  assignment: StoredRecord;
  q: RecordData;
  id: string;
  topicId: string | null;
  linkedHow: 'LINKED' | 'NAME' | 'WEEK' | null;
  marks: Mark[];
  /** Answers a teacher has still to mark. */
  waiting: number;
}

interface PlannedTopic {
  id: string;
  title: string;
  weeks: StoredRecord[];
}

/** The scheme's topics in the order they are first planned, with their weeks. */
function plannedTopics(app: App, row: TeachingRow): PlannedTopic[] {
  const out = new Map<string, PlannedTopic>();
  for (const week of schemeWeeks(app, row))
    for (const t of weekTopics(app, week)) {
      const entry = out.get(t.id) ?? { id: t.id, title: t.title, weeks: [] };
      entry.weeks.push(week);
      out.set(t.id, entry);
    }
  return [...out.values()];
}

/** The library topics of the subject and grade, by their lower-case title. */
function topicsByTitle(app: App, row: TeachingRow): Map<string, StoredRecord> {
  const out = new Map<string, StoredRecord>();
  for (const t of app.records.list(TOPICS, { school: row.section.school ?? '' }))
    if (
      live(t) &&
      idOf(t.data.subject) === row.subject.id &&
      Number(t.data.classGrade) === row.grade
    )
      out.set(trimmedText(t.data.title).toLowerCase(), t);
  return out;
}

function linksOf(app: App, school: string): Map<string, string> {
  const out = new Map<string, string>();
  for (const l of app.records.list(LINKS, { school }))
    if (live(l)) out.set(`${l.data.sourceId}:${l.data.questionId}`, String(l.data.topicId));
  return out;
}

/** One student's marks on a question: machine-marked answers, or the score the teacher gave. */
function marksOn(q: RecordData, submissions: RecordData[]): { marks: Mark[]; waiting: number } {
  const id = String(q.id);
  const possible = Number(q.points) || 1;
  const marks: Mark[] = [];
  let waiting = 0;
  for (const s of submissions) {
    const student = idOf(s.student);
    const answers = (s.answers ?? {}) as RecordData;
    const scores = (s.questionScores ?? {}) as RecordData;
    if (!student) continue;
    const given = scores[id];
    if (typeof given === 'number' && Number.isFinite(given)) {
      marks.push({ student, scored: Math.min(Math.max(given, 0), possible), possible });
      continue;
    }
    if (answers[id] === undefined) continue;
    if (MACHINE_MARKED.includes(String(q.questionType))) {
      const right = plain(answers[id]).toLowerCase() === plain(q.answer).toLowerCase();
      marks.push({ student, scored: right ? possible : 0, possible });
    } else waiting += 1;
  }
  return { marks, waiting };
}

/** The class's answered questions in the subject and term, each with its topic if it has one. */
function questionsOf(app: App, row: TeachingRow, term: StoredRecord): Question[] {
  const school = row.section.school ?? '';
  const byTitle = topicsByTitle(app, row);
  const links = linksOf(app, school);
  const weeks = schemeWeeks(app, row);
  const out: Question[] = [];
  for (const a of app.records.list('assignments', { school })) {
    if (!live(a) || idOf(a.data.class) !== row.section.id) continue;
    if (idOf(a.data.subject) !== row.subject.id || idOf(a.data.term) !== term.id) continue;
    const week =
      weeks.find((w) => w.id === idOf(a.data.schemeOfWorkWeekId)) ??
      weeks.find((w) => Number(w.data.weekNumber) === Number(a.data.weekNumber));
    const weekTopicIds = week ? weekTopics(app, week).map((t) => t.id) : [];
    const submissions = recordList(a.data.submissions);
    for (const q of recordList(a.data.questions)) {
      const id = trimmedText(q.id);
      if (!id) continue;
      const { marks, waiting } = marksOn(q, submissions);
      if (marks.length === 0 && waiting === 0) continue;
      const linked = links.get(`${a.id}:${id}`);
      const named = byTitle.get(trimmedText(q.topic).toLowerCase());
      let topicId: string | null = null;
      let linkedHow: Question['linkedHow'] = null;
      if (linked) [topicId, linkedHow] = [linked, 'LINKED'];
      else if (named && trimmedText(q.topic)) [topicId, linkedHow] = [named.id, 'NAME'];
      else if (weekTopicIds.length === 1) [topicId, linkedHow] = [weekTopicIds[0], 'WEEK'];
      out.push({ assignment: a, q, id, topicId, linkedHow, marks, waiting });
    }
  }
  return out;
}

interface Evidence {
  row: TeachingRow;
  term: StoredRecord;
  students: StoredRecord[];
  questions: Question[];
  topics: PlannedTopic[];
}

function evidenceOf(app: App, r: Reader, args: Input): Evidence {
  const { term, row } = teachingRow(app, r, args.termId, args.classSectionId, args.subjectId);
  const students = app.records
    .list('students', { school: r.claims.school })
    .filter((s) => live(s) && idOf(s.data.class) === row.section.id && s.data.isActive !== false);
  const questions = questionsOf(app, row, term);
  const topics = plannedTopics(app, row);
  // Topics tested but not in this term's scheme still get a line of their own.
  for (const q of questions) {
    if (!q.topicId || topics.some((t) => t.id === q.topicId)) continue;
    const topic = app.records.get(TOPICS, q.topicId);
    if (live(topic)) topics.push({ id: topic.id, title: trimmedText(topic.data.title), weeks: [] });
  }
  return { row, term, students, questions, topics };
}

function taughtOf(app: App, e: Evidence, topic: PlannedTopic) {
  if (topic.weeks.length === 0) return { taught: 'NOT_PLANNED', taughtOn: null };
  const marks = marksOf(app, e.row);
  const given = topic.weeks.map((w) => marks.get(w.id)).filter(live);
  const rank = ['TAUGHT', 'PARTLY', 'NOT_TAUGHT'];
  const best = rank.find((s) => given.some((m) => m.data.status === s)) ?? 'NOT_MARKED';
  const dates = given
    .map((m) => m.data.taughtOn)
    .filter((d): d is string => typeof d === 'string')
    .sort();
  return { taught: best, taughtOn: dates[dates.length - 1] ?? null };
}

const SIGNALS: Record<string, { label: string; text: string }> = {
  REVISIT: {
    label: 'Revisit',
    text: 'The class scored under half on this topic. Some students may need it explained again.',
  },
  TESTED_NOT_TAUGHT: {
    label: 'Tested, not marked taught',
    text: 'Students answered questions on this topic, but no week of it is marked taught.',
  },
  SKIPPED: {
    label: 'Not taught',
    text: 'This topic was due and its weeks are marked not taught.',
  },
  DUE_NOT_MARKED: {
    label: 'Due, not marked',
    text: 'This topic was due, but no week of it is marked yet.',
  },
  OK: { label: 'Nothing to follow up', text: 'The records show nothing to follow up.' },
};

function scoresOf(marks: Mark[]) {
  const byStudent = new Map<string, { scored: number; possible: number }>();
  let scored = 0;
  let possible = 0;
  for (const m of marks) {
    scored += m.scored;
    possible += m.possible;
    const s = byStudent.get(m.student) ?? { scored: 0, possible: 0 };
    s.scored += m.scored;
    s.possible += m.possible;
    byStudent.set(m.student, s);
  }
  const percent = possible > 0 ? Math.round((scored / possible) * 1000) / 10 : null;
  return { byStudent, percent };
}

const below = (s: { scored: number; possible: number }) =>
  s.possible > 0 && s.scored / s.possible < 0.5;

function topicView(app: App, e: Evidence, topic: PlannedTopic): RecordData {
  const questions = e.questions.filter((q) => q.topicId === topic.id);
  const marks = questions.flatMap((q) => q.marks);
  const { byStudent, percent } = scoresOf(marks);
  const { taught, taughtOn } = taughtOf(app, e, topic);
  const current = e.row.scheme ? currentWeekOf(app, e.term, schemeWeeks(app, e.row).length) : null;
  const due =
    current !== null &&
    topic.weeks.some((w) => isPlanned(w) && Number(w.data.weekNumber) <= current);
  const studentsBelow = [...byStudent.values()].filter(below).length;
  const notTaught = ['NOT_TAUGHT', 'NOT_MARKED', 'NOT_PLANNED'].includes(taught);
  let signal = 'OK';
  if (percent !== null && percent < 50) signal = 'REVISIT';
  else if (marks.length > 0 && notTaught) signal = 'TESTED_NOT_TAUGHT';
  else if (due && taught === 'NOT_TAUGHT') signal = 'SKIPPED';
  else if (due && taught === 'NOT_MARKED') signal = 'DUE_NOT_MARKED';
  const weeks = topic.weeks.map((w) => Number(w.data.weekNumber));
  const tested =
    marks.length === 0
      ? 'No student has answered a question on it yet'
      : `${counted(byStudent.size, 'student')} answered ${counted(questions.length, 'question')} on it and the class scored ${Math.round(percent ?? 0)}%`;
  const planned = weeks.length
    ? `Planned for week ${weeks.join(', ')}`
    : 'Not in this term’s scheme of work';
  return {
    topicId: topic.id,
    title: topic.title,
    weeks,
    due,
    taught,
    taughtOn,
    hasLessonNote: (() => {
      const notes = notesOf(app, e.row, e.term);
      return notes.whole || weeks.some((w) => notes.weeks.has(w));
    })(),
    questions: questions.length,
    marks: marks.length,
    studentsAssessed: byStudent.size,
    classPercent: percent,
    studentsBelow,
    thin: marks.length > 0 && marks.length < THIN_MARKS,
    signal,
    signalLabel: SIGNALS[signal].label,
    signalText: SIGNALS[signal].text,
    reading: `${planned}. ${tested}.`,
    __typename: 'TopicEvidence',
  };
}

const HOW_WORKED_OUT =
  'Each question counts for the topic it is linked to by hand, else the topic its Topic box names, else the one topic of the scheme week its assignment was set for. Answers to multiple-choice and true-or-false questions are marked by the server; other answers count once the teacher has scored them.';

function evidenceNotes(e: Evidence): string[] {
  const notes: string[] = [];
  if (!e.row.scheme) notes.push('There is no scheme of work for this class and subject this term.');
  const waiting = e.questions.reduce((n, q) => n + q.waiting, 0);
  if (waiting > 0)
    notes.push(`${counted(waiting, 'answer')} still to be marked by the teacher, so not counted.`);
  return notes;
}

function topicEvidence(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const e = evidenceOf(ctx.app, r, args);
  return {
    termName: trimmedText(e.term.data.name),
    ...rowLabels(ctx.app, e.row),
    students: e.students.length,
    schemeStatus: e.row.scheme ? trimmedText(e.row.scheme.data.status) || 'DRAFT' : null,
    topics: e.topics.map((t) => topicView(ctx.app, e, t)) as Json[],
    unlinkedQuestions: e.questions.filter((q) => !q.topicId).length,
    pendingReview: e.questions.reduce((n, q) => n + q.waiting, 0),
    howWorkedOut: HOW_WORKED_OUT,
    dataNotes: evidenceNotes(e),
    __typename: 'TopicEvidenceResult',
  };
}

const studentName = (s: StoredRecord) =>
  `${trimmedText(s.data.firstName)} ${trimmedText(s.data.lastName)}`.trim() ||
  trimmedText(s.data.name);

function questionLine(q: Question): RecordData {
  return {
    sourceKind: SOURCE_KIND,
    sourceId: q.assignment.id,
    sourceLabel: trimmedText(q.assignment.data.title) || 'Assignment',
    questionId: q.id,
    text: plain(q.q.question),
    type: trimmedText(q.q.questionType),
  };
}

function topicEvidenceDetail(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const app = ctx.app;
  const e = evidenceOf(app, r, args);
  const topic = e.topics.find((t) => t.id === trimmedText(args.topicId));
  if (!topic) throw notFound('This topic is not planned or tested for this class.');
  const questions = e.questions.filter((q) => q.topicId === topic.id);
  const { byStudent } = scoresOf(questions.flatMap((q) => q.marks));
  return {
    topic: topicView(app, e, topic),
    questions: questions.map((q) => {
      const { percent } = scoresOf(q.marks);
      return {
        ...questionLine(q),
        points: Number(q.q.points) || 1,
        answered: q.marks.length,
        percent,
        linkedHow: q.linkedHow,
        __typename: 'TopicEvidenceQuestion',
      };
    }) as Json[],
    students: e.students
      .filter((s) => byStudent.has(s.id))
      .map((s) => {
        const m = byStudent.get(s.id) ?? { scored: 0, possible: 0 };
        return {
          id: s.id,
          name: studentName(s),
          scored: m.scored,
          possible: m.possible,
          percent: m.possible ? Math.round((m.scored / m.possible) * 1000) / 10 : null,
          belowHalf: below(m),
          __typename: 'TopicEvidenceStudent',
        };
      })
      .sort((a, b) => a.name.localeCompare(b.name)) as Json[],
    notAssessed: byStudent.size
      ? e.students.filter((s) => !byStudent.has(s.id)).map(studentName)
      : [],
    dataNotes: evidenceNotes(e),
    __typename: 'TopicEvidenceDetail',
  };
}

function questionsWithoutTopic(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const e = evidenceOf(ctx.app, r, args);
  return {
    topics: plannedTopics(ctx.app, e.row).map((t) => ({ id: t.id, title: t.title })) as Json[],
    questions: e.questions
      .filter((q) => !q.topicId)
      .map((q) => ({
        ...questionLine(q),
        topicText: trimmedText(q.q.topic) || null,
        __typename: 'QuestionWithoutTopic',
      })) as Json[],
    __typename: 'QuestionsWithoutTopic',
  };
}

/** Links an answered question of a class the caller may read to a topic of the school. */
function linkQuestionTopic(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const app = ctx.app;
  if (trimmedText(args.sourceKind) !== SOURCE_KIND)
    throw badInput('Only assignment questions are linked.');
  const assignment = app.records.get('assignments', trimmedText(args.sourceId));
  if (!live(assignment) || assignment.school !== r.claims.school)
    throw notFound('Assignment not found.');
  const questionId = trimmedText(args.questionId);
  if (!recordList(assignment.data.questions).some((q) => trimmedText(q.id) === questionId))
    throw notFound('Question not found.');
  const { row } = teachingRow(
    app,
    r,
    idOf(assignment.data.term),
    idOf(assignment.data.class),
    idOf(assignment.data.subject),
  );
  if (!r.isLead && !row.teachers.includes(r.claims.sub))
    throw forbidden('You do not teach this subject to this class.');
  const topic = app.records.get(TOPICS, trimmedText(args.topicId));
  if (!live(topic) || topic.school !== r.claims.school) throw notFound('Topic not found.');
  const fields = {
    sourceKind: SOURCE_KIND,
    sourceId: assignment.id,
    questionId,
    topicId: topic.id,
    linkedById: r.claims.sub,
  };
  const existing = app.records
    .list(LINKS, { school: r.claims.school })
    .find((l) => live(l) && l.data.sourceId === assignment.id && l.data.questionId === questionId);
  if (existing) app.writer.update(existing, fields);
  else app.writer.create(LINKS, r.claims.school, fields);
  return { success: true, message: 'Question linked', __typename: 'ActionResult' };
}

export const topicEvidenceFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    topicEvidence: { type: 'TopicEvidenceResult', resolve: topicEvidence },
    topicEvidenceDetail: { type: 'TopicEvidenceDetail', resolve: topicEvidenceDetail },
    questionsWithoutTopic: { type: 'QuestionsWithoutTopic', resolve: questionsWithoutTopic },
  },
  mutation: {
    linkQuestionTopic: { type: 'ActionResult', resolve: linkQuestionTopic },
  },
};
