import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { type Input } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { objectInput, trimmedText } from '../platform/input.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';

// Reading and viewing material for the students' application. It is shared by every school:
// a teacher writes and submits it, the administrator of the author's school publishes it,
// takes it down or sends it back with a note. Published content of any school may be put
// into a module.

export const LEARNING_CONTENT = 'learning_content';

const TYPES = ['FACT', 'IMAGE', 'VIDEO', 'BOOK', 'MODULE'];
const READING_LEVELS = ['Beginner', 'Intermediate', 'Advanced'];
const FILTERS = ['ALL', 'PENDING_REVIEW', 'MINE', 'MODULE_ITEMS'];
const MAX_TITLE = 200;
const MAX_TEXT = 500;
const MAX_BODY = 200_000;
const MAX_NOTE = 1000;
const MAX_TAGS = 30;
const MAX_MODULE_ITEMS = 50;
const PAGE = 20;
const MAX_PAGE = 50;

export const LEARNING_SUBJECTS = [
  { key: 'science', label: 'Science' },
  { key: 'mathematics', label: 'Mathematics' },
  { key: 'reading', label: 'Reading and stories' },
  { key: 'history', label: 'History' },
  { key: 'geography', label: 'Geography and the world' },
  { key: 'arts', label: 'Arts and music' },
  { key: 'health', label: 'Health and wellbeing' },
  { key: 'technology', label: 'Technology' },
];

const isMine = (claims: TokenClaims, rec: StoredRecord) => rec.data.authorId === claims.sub;

/** The administrator looks after the school's content; a teacher only their own. */
function mayManage(claims: TokenClaims, rec: StoredRecord): boolean {
  return claims.role === 'admin' ? rec.school === claims.school : isMine(claims, rec);
}

function liveContent(app: App, id: unknown): StoredRecord {
  if (typeof id !== 'string' || id === '') throw badInput('Send the content id.');
  const rec = app.records.get(LEARNING_CONTENT, id);
  if (!rec || rec.deleted) throw notFound('Learning content not found.');
  return rec;
}

function managed(ctx: RequestCtx, id: unknown): { claims: TokenClaims; rec: StoredRecord } {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const rec = liveContent(ctx.app, id);
  // Another school's or another teacher's content is as good as absent to the caller.
  if (!mayManage(claims, rec)) throw notFound('Learning content not found.');
  return { claims, rec };
}

function authorName(app: App, rec: StoredRecord): string {
  const id = String(rec.data.authorId ?? '');
  const person = app.records.get('teachers', id)?.data;
  if (person) return `${trimmedText(person.firstName)} ${trimmedText(person.lastName)}`.trim();
  const school = app.records.get('schools', id)?.data;
  return school ? trimmedText(school.name) : '';
}

function itemsOf(app: App, rec: StoredRecord): RecordData[] {
  const ids = Array.isArray(rec.data.items) ? rec.data.items : [];
  const out: RecordData[] = [];
  for (const id of ids) {
    const item = typeof id === 'string' ? app.records.get(LEARNING_CONTENT, id) : null;
    if (!item || item.deleted) continue;
    out.push({
      id: item.id,
      type: item.data.type ?? null,
      title: item.data.title ?? null,
      isPublished: item.data.isPublished === true,
      __typename: 'LearningContentItem',
    });
  }
  return out;
}

function contentView(app: App, claims: TokenClaims, rec: StoredRecord): RecordData {
  const items = rec.data.type === 'MODULE' ? itemsOf(app, rec) : [];
  return {
    ...rec.data,
    isPublished: rec.data.isPublished === true,
    reviewStatus: rec.data.reviewStatus ?? null,
    reviewNote: rec.data.reviewNote ?? null,
    viewCount: Number(rec.data.viewCount ?? 0),
    likeCount: Number(rec.data.likeCount ?? 0),
    averageRating: typeof rec.data.averageRating === 'number' ? rec.data.averageRating : null,
    authorName: authorName(app, rec),
    isMine: isMine(claims, rec),
    itemCount: items.length,
    items,
    __typename: 'LearningContent',
  };
}

function visibleTo(claims: TokenClaims, filter: string, rec: StoredRecord): boolean {
  switch (filter) {
    case 'ALL':
      return rec.school === claims.school;
    case 'PENDING_REVIEW':
      return (
        rec.school === claims.school &&
        rec.data.isPublished !== true &&
        rec.data.reviewStatus === 'PENDING'
      );
    case 'MINE':
      return isMine(claims, rec);
    default:
      return (
        rec.data.type !== 'MODULE' && (rec.data.isPublished === true || mayManage(claims, rec))
      );
  }
}

function matches(rec: StoredRecord, search: string): boolean {
  if (!search) return true;
  const tags = Array.isArray(rec.data.tags) ? rec.data.tags.join(' ') : '';
  return [rec.data.title, rec.data.author, tags].some((v) =>
    String(v ?? '')
      .toLowerCase()
      .includes(search),
  );
}

/** A whole number at or above 0 from a cursor or limit, else the fallback. */
function count(value: unknown, fallback: number): number {
  const n = typeof value === 'string' && value !== '' ? Number(value) : value;
  return typeof n === 'number' && Number.isInteger(n) && n >= 0 ? n : fallback;
}

function myLearningContent(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const filter = trimmedText(args.filter) || (claims.role === 'admin' ? 'ALL' : 'MINE');
  if (!FILTERS.includes(filter)) throw badInput(`Unknown content filter "${filter}".`);
  if (claims.role !== 'admin' && (filter === 'ALL' || filter === 'PENDING_REVIEW'))
    throw forbidden('Only the administrator reviews the school’s content.');
  const search = trimmedText(args.search).toLowerCase();
  const limit = pageSizeFrom(args.limit, PAGE, MAX_PAGE);
  const start = count(args.cursor, 0);
  const all = ctx.app.records
    .list(LEARNING_CONTENT, { school: null })
    .filter((rec) => visibleTo(claims, filter, rec) && matches(rec, search))
    .reverse();
  const end = start + limit;
  return {
    items: all.slice(start, end).map((rec) => contentView(ctx.app, claims, rec)),
    nextCursor: end < all.length ? String(end) : null,
    hasMore: end < all.length,
    __typename: 'LearningContentPage',
  };
}

function optionalText(input: Input, key: string, max: number, label: string): string | null {
  if (input[key] === undefined || input[key] === null) return null;
  if (typeof input[key] !== 'string') throw badInput(`${label} must be text.`);
  const value = trimmedText(input[key]);
  if (value.length > max) throw badInput(`${label} must be at most ${max} characters.`);
  return value || null;
}

function gradeOf(input: Input, key: string, label: string): number | null {
  const v = input[key];
  if (v === undefined || v === null) return null;
  if (typeof v !== 'number' || !Number.isInteger(v) || v < 0 || v > 12)
    throw badInput(`${label} must be a grade from 0 to 12.`);
  return v;
}

function moduleItems(app: App, claims: TokenClaims, input: Input, self: string | null): string[] {
  const ids = input.items;
  if (!Array.isArray(ids) || ids.length === 0)
    throw badInput('Add at least one item to the module.');
  if (ids.length > MAX_MODULE_ITEMS)
    throw badInput(`A module holds at most ${MAX_MODULE_ITEMS} items.`);
  const seen = new Set<string>();
  for (const id of ids) {
    if (typeof id !== 'string' || id === '') throw badInput('Send the module items as ids.');
    if (seen.has(id)) throw badInput('An item can be in a module only once.');
    seen.add(id);
    if (id === self) throw badInput('A module cannot hold itself.');
    const item = app.records.get(LEARNING_CONTENT, id);
    if (!item || item.deleted || !visibleTo(claims, 'MODULE_ITEMS', item))
      throw badInput('A module item was not found.');
  }
  return [...seen];
}

/** The fields a create or update writes, checked; nothing is written when one is wrong. */
function contentFields(app: App, claims: TokenClaims, raw: unknown, self: string | null) {
  const input = objectInput(raw);
  const type = trimmedText(input.type);
  if (!TYPES.includes(type)) throw badInput('Choose the type of content.');
  const title = trimmedText(input.title);
  if (!title) throw badInput('Give the content a title.');
  if (title.length > MAX_TITLE)
    throw badInput(`The title must be at most ${MAX_TITLE} characters.`);
  const gradeFrom = gradeOf(input, 'gradeFrom', "'From grade'");
  const gradeTo = gradeOf(input, 'gradeTo', "'To grade'");
  if (gradeFrom !== null && gradeTo !== null && gradeFrom > gradeTo)
    throw badInput("'From grade' must not be above 'To grade'.");
  const readingLevel = optionalText(input, 'readingLevel', MAX_TEXT, 'The reading level');
  if (readingLevel !== null && !READING_LEVELS.includes(readingLevel))
    throw badInput('Choose Beginner, Intermediate or Advanced as the reading level.');
  let pages: number | null = null;
  if (input.pages !== undefined && input.pages !== null) {
    if (typeof input.pages !== 'number' || !Number.isInteger(input.pages) || input.pages < 0)
      throw badInput('Pages must be a whole number from 0.');
    pages = input.pages;
  }
  const tagList = input.tags === undefined || input.tags === null ? [] : input.tags;
  if (!Array.isArray(tagList) || tagList.some((t) => typeof t !== 'string'))
    throw badInput('Send the tags as a list of texts.');
  const tags = tagList.map((t) => trimmedText(t)).filter(Boolean);
  if (tags.length > MAX_TAGS) throw badInput(`Give at most ${MAX_TAGS} tags.`);
  const body = optionalText(input, 'body', MAX_BODY, 'The body');
  const fields: RecordData = {
    type,
    title,
    author: optionalText(input, 'author', MAX_TEXT, 'The author'),
    category: optionalText(input, 'category', MAX_TEXT, 'The subject'),
    body,
    mediaUrl: optionalText(input, 'mediaUrl', MAX_TEXT * 4, 'The media link'),
    bookAssetUrl: optionalText(input, 'bookAssetUrl', MAX_TEXT * 4, "The book's file link"),
    duration: optionalText(input, 'duration', MAX_TEXT, 'The duration'),
    pages,
    gradeFrom,
    gradeTo,
    readingLevel,
    tags,
    items: type === 'MODULE' ? moduleItems(app, claims, input, self) : [],
  };
  for (const key of ['ageRangeMin', 'ageRangeMax'])
    if (typeof input[key] === 'number') fields[key] = input[key] as number;
  if (Array.isArray(input.classLevels))
    fields.classLevels = input.classLevels.filter((v) => typeof v === 'string') as Json[];
  return fields;
}

function createLearningContent(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const fields = contentFields(ctx.app, claims, args.input, null);
  const rec = ctx.app.writer.create(LEARNING_CONTENT, claims.school, {
    ...fields,
    authorId: claims.sub,
    isPublished: false,
    reviewStatus: null,
    reviewNote: null,
    submittedAt: null,
    viewCount: 0,
    likeCount: 0,
    averageRating: null,
  });
  return contentView(ctx.app, claims, rec);
}

function updateLearningContent(args: Input, ctx: RequestCtx) {
  const { claims, rec } = managed(ctx, args.id);
  const fields = contentFields(ctx.app, claims, args.input, rec.id);
  // Students see what the administrator approved: a teacher's change to published content
  // waits for approval again.
  const retracted: RecordData =
    claims.role !== 'admin' && rec.data.isPublished === true
      ? {
          isPublished: false,
          reviewStatus: 'PENDING',
          reviewNote: null,
          submittedAt: serverNow(ctx.app).toISOString(),
        }
      : {};
  const saved = ctx.app.writer.update(rec, { ...fields, ...retracted });
  return contentView(ctx.app, claims, saved);
}

function deleteLearningContent(args: Input, ctx: RequestCtx) {
  const { rec } = managed(ctx, args.id);
  ctx.app.writer.remove(rec);
  return { success: true, message: 'Content deleted.', __typename: 'DeleteResult' };
}

function setLearningContentPublished(args: Input, ctx: RequestCtx) {
  const { claims, rec } = managed(ctx, args.id);
  if (typeof args.isPublished !== 'boolean') throw badInput('Say whether to publish.');
  if (args.isPublished && claims.role !== 'admin')
    throw forbidden('Only the administrator publishes content. Submit it for approval.');
  const patch: RecordData = args.isPublished
    ? { isPublished: true, reviewStatus: null, reviewNote: null }
    : { isPublished: false };
  const saved = ctx.app.writer.update(rec, patch);
  return {
    id: saved.id,
    isPublished: saved.data.isPublished === true,
    reviewStatus: saved.data.reviewStatus ?? null,
    __typename: 'LearningContent',
  };
}

const reviewAnswer = (rec: StoredRecord) => ({
  id: rec.id,
  reviewStatus: rec.data.reviewStatus ?? null,
  reviewNote: rec.data.reviewNote ?? null,
  __typename: 'LearningContent',
});

function submitLearningContent(args: Input, ctx: RequestCtx) {
  const { rec } = managed(ctx, args.id);
  if (rec.data.isPublished === true) throw badInput('This content is published already.');
  if (rec.data.reviewStatus === 'PENDING') return reviewAnswer(rec);
  const saved = ctx.app.writer.update(rec, {
    reviewStatus: 'PENDING',
    reviewNote: null,
    submittedAt: serverNow(ctx.app).toISOString(),
  });
  return reviewAnswer(saved);
}

function rejectLearningContent(args: Input, ctx: RequestCtx) {
  requireRole(ctx, 'admin');
  const { rec } = managed(ctx, args.id);
  const note = trimmedText(args.note);
  if (!note) throw badInput('Tell the author what to change.');
  if (note.length > MAX_NOTE) throw badInput(`The note must be at most ${MAX_NOTE} characters.`);
  if (rec.data.isPublished === true || rec.data.reviewStatus !== 'PENDING')
    throw badInput('Only content awaiting approval can be sent back.');
  const saved = ctx.app.writer.update(rec, { reviewStatus: 'REJECTED', reviewNote: note });
  return reviewAnswer(saved);
}

export const learningContentFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    myLearningContent: { type: 'LearningContentPage', resolve: myLearningContent },
    learningSubjects: {
      type: 'LearningSubject',
      resolve: (_args, ctx) => {
        requireRole(ctx, 'admin', 'teacher');
        return LEARNING_SUBJECTS.map((s) => ({ ...s, __typename: 'LearningSubject' }));
      },
    },
  },
  mutation: {
    createLearningContent: { type: 'LearningContent', resolve: createLearningContent },
    updateLearningContent: { type: 'LearningContent', resolve: updateLearningContent },
    deleteLearningContent: { type: 'DeleteResult', resolve: deleteLearningContent },
    setLearningContentPublished: {
      type: 'LearningContent',
      resolve: setLearningContentPublished,
    },
    submitLearningContent: { type: 'LearningContent', resolve: submitLearningContent },
    rejectLearningContent: { type: 'LearningContent', resolve: rejectLearningContent },
  },
};
