import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { checkClassAndWeek, noteWeekOf, requireSection } from './lessonNoteRecords.js';
import { idOf, type Input, liveRecord, removed } from '../platform/schoolRecords.js';
import { enforce, type WriteRule, refusalOf, writeAttempt } from '../../rules/writeRule.js';
import { changes } from '../../rules/fieldChanges.js';
import { withoutTags } from '../../richText.js';
import { objectInput, trimmedText } from '../platform/input.js';

// A teacher's revision aids for a week (flashcards and a summary, one record per class section,
// subject, term and week), the writing assistant's stand-ins that draft them from a lesson note,
// and the students' self-quiz attempts the teacher reads.

const KEY_POINTS = 'lesson_key_points';
const SUMMARIES = 'lesson_summaries';
const ATTEMPTS = 'self_quiz_attempts';
const SOURCES = ['MANUAL', 'AI'];
const MAX_CARDS = 5;

interface AidKey {
  classSection: string;
  subject: string;
  term: string;
  weekNumber: number;
}

/**
 * The write rule of a week's key points and summary: its class one the teacher teaches, its week
 * 1 to 20, its source MANUAL or AI, at least one whole flashcard and a summary of text, each
 * checked where the write changes it.
 */
export const lessonAidWriteRule: WriteRule = (attempt) => {
  const { change } = attempt;
  if (!change) return null;
  return refusalOf(() => {
    checkClassAndWeek(attempt);
    if (changes(attempt, 'source')) sourceOf(change.source);
    if (attempt.storage === KEY_POINTS && changes(attempt, 'keyPoints')) cardsOf(change.keyPoints);
    const content = change.content;
    if (attempt.storage === SUMMARIES && content !== null && changes(attempt, 'content'))
      if (typeof content !== 'string') throw badInput('The summary must be text.');
  });
};

function keyOf(ctx: RequestCtx, claims: TokenClaims, store: string, input: Input): AidKey {
  const classSection = trimmedText(input.classSection);
  if (!classSection) throw badInput('Choose the class.');
  enforce(
    lessonAidWriteRule,
    writeAttempt(ctx.app, claims, store, 'create', null, input as RecordData),
  );
  const weekNumber = noteWeekOf(input.weekNumber);
  if (weekNumber === null) throw badInput('Choose the week.');
  return {
    classSection,
    subject: liveRecord(ctx, claims, 'subjects', trimmedText(input.subject), 'Subject').id,
    term: liveRecord(ctx, claims, 'terms', trimmedText(input.term), 'Term').id,
    weekNumber,
  };
}

function sourceOf(v: unknown): string {
  const s = trimmedText(v).toUpperCase() || 'MANUAL';
  if (!SOURCES.includes(s)) throw badInput('The source must be MANUAL or AI.');
  return s;
}

function sameKey(rec: StoredRecord, teacher: string, key: AidKey): boolean {
  const d = rec.data;
  return (
    idOf(d.teacher) === teacher &&
    idOf(d.classSection) === key.classSection &&
    idOf(d.subject) === key.subject &&
    idOf(d.term) === key.term &&
    Number(d.weekNumber) === key.weekNumber
  );
}

/** Writes the week's one record: the one already there is replaced, else a new one is made. */
function upsertAid(app: App, claims: TokenClaims, store: string, key: AidKey, fields: RecordData) {
  const before = app.records
    .list(store, { school: claims.school })
    .find((r) => sameKey(r, claims.sub, key));
  const saved = before
    ? app.writer.update(before, fields)
    : app.writer.create(store, claims.school, {
        ...key,
        teacher: claims.sub,
        schemeOfWorkWeek: null,
        ...fields,
      });
  app.writer.notify(claims.school, [store]);
  return saved.data;
}

function cardsOf(raw: unknown): RecordData[] {
  const list = Array.isArray(raw) ? raw.map(objectInput) : [];
  const cards = list
    .map((c, i) => ({
      front: trimmedText(c.front),
      back: typeof c.back === 'string' ? c.back.trim() : '',
      order: Number.isInteger(Number(c.order)) ? Number(c.order) : i,
    }))
    .filter((c) => c.front && c.back);
  if (!cards.length) throw badInput('Add at least one flashcard with both a front and a back.');
  return cards;
}

function saveLessonKeyPoints(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const input = objectInput(args.input);
  const key = keyOf(ctx, claims, KEY_POINTS, input);
  return upsertAid(ctx.app, claims, KEY_POINTS, key, {
    keyPoints: cardsOf(input.keyPoints),
    source: sourceOf(input.source),
  });
}

function saveLessonSummary(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const input = objectInput(args.input);
  const key = keyOf(ctx, claims, SUMMARIES, input);
  return upsertAid(ctx.app, claims, SUMMARIES, key, {
    content: typeof input.content === 'string' ? input.content : '',
    source: sourceOf(input.source),
  });
}

function deleteAid(store: string, what: string) {
  return (args: Input, ctx: RequestCtx) => {
    const claims = requireRole(ctx, 'teacher');
    const rec = liveRecord(ctx, claims, store, args.id, what);
    if (idOf(rec.data.teacher) !== claims.sub)
      throw forbidden(`These ${what.toLowerCase()} belong to another teacher.`);
    ctx.app.writer.remove(rec);
    ctx.app.writer.notify(claims.school, [store]);
    return removed(rec.id, `${what} deleted`);
  };
}

/** The note's paragraphs as plain text, empty ones left out. */
function paragraphsOf(html: string): string[] {
  return html
    .split(/<\/(?:p|h[1-6]|li|div)>|<br\s*\/?>/i)
    .map((p) =>
      withoutTags(p)
        .replace(/&nbsp;/g, ' ')
        .replace(/\s+/g, ' ')
        .trim(),
    )
    .filter(Boolean);
}

function generationSource(ctx: RequestCtx, args: Input): string {
  requireRole(ctx, 'teacher');
  const input = objectInput(args.input);
  const content = typeof input.content === 'string' ? input.content : '';
  if (!paragraphsOf(content).length) throw badInput('There is no lesson note to work from.');
  return content;
}

const escape = (s: string) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

/** Stands in for the writing assistant: one card a paragraph, its first sentence as the front. */
function generateLessonKeyPoints(args: Input, ctx: RequestCtx) {
  const paragraphs = paragraphsOf(generationSource(ctx, args)).slice(0, MAX_CARDS);
  return {
    keyPoints: paragraphs.map((p) => {
      const front = (p.split(/(?<=[.!?])\s/)[0] ?? p).slice(0, 200);
      return { front, back: `<p>${escape(p)}</p>` };
    }),
  };
}

/** Stands in for the writing assistant: the note's first two sentences. */
function generateLessonSummary(args: Input, ctx: RequestCtx) {
  const whole = paragraphsOf(generationSource(ctx, args)).join(' ');
  const sentences = whole
    .split(/(?<=[.!?])\s+/)
    .slice(0, 2)
    .join(' ');
  return { content: `<p>${escape(sentences)}</p>` };
}

function classSelfQuizAttempts(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'admin');
  requireOwnSchool(claims, args.school);
  const section = trimmedText(args.classSection);
  if (!section) throw badInput('Choose the class.');
  if (!ctx.app.records.get('class_sections', section)) throw notFound('Class not found.');
  requireSection(ctx.app, claims, section);
  const subject = trimmedText(args.subject);
  const term = trimmedText(args.term);
  const week = noteWeekOf(args.weekNumber);
  return ctx.app.records
    .list(ATTEMPTS, { school: claims.school })
    .filter(
      (r) =>
        idOf(r.data.classSection) === section &&
        (!subject || idOf(r.data.subject) === subject) &&
        (!term || idOf(r.data.term) === term) &&
        (week === null || Number(r.data.weekNumber) === week),
    )
    .sort((a, b) =>
      String(b.data.completedAt ?? '').localeCompare(String(a.data.completedAt ?? '')),
    )
    .map((r) => ({ ...r.data, __typename: 'SelfQuizAttempt' }));
}

export const lessonAidFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    classSelfQuizAttempts: { type: 'SelfQuizAttempt', resolve: classSelfQuizAttempts },
  },
  mutation: {
    saveLessonKeyPoints: { type: 'LessonKeyPoint', resolve: saveLessonKeyPoints },
    saveLessonSummary: { type: 'LessonSummary', resolve: saveLessonSummary },
    deleteLessonKeyPoints: { type: 'DeleteResult', resolve: deleteAid(KEY_POINTS, 'Key points') },
    deleteLessonSummary: { type: 'DeleteResult', resolve: deleteAid(SUMMARIES, 'Summary') },
    generateLessonKeyPoints: { type: 'GeneratedKeyPoints', resolve: generateLessonKeyPoints },
    generateLessonSummary: { type: 'GeneratedSummary', resolve: generateLessonSummary },
  },
};
