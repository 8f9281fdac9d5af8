import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import {
  NOTES,
  checkClassAndWeek,
  noteView,
  noteWeekOf,
  pushedNoteFields,
  reachableNote,
  teacherEditFields,
  tellNotes,
} from './lessonNoteRecords.js';
import { liveRecord, removed, type Input } from '../platform/schoolRecords.js';
import { enforce, type WriteRule, refusalOf, writeAttempt } from '../../rules/writeRule.js';
import { changes } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';
import type { StoreWrite } from '../../rules/storeWrite.js';

// A teacher's lesson notes: writing and removing them, addressing the administrator's flags,
// and fetching the file a note keeps.

const CONTENT_MAX = 200_000;

function contentOf(v: unknown): string {
  if (v === null || v === undefined) return '';
  if (typeof v !== 'string') throw badInput('The note content must be text.');
  if (v.length > CONTENT_MAX) throw badInput('The note is too long.');
  return v;
}

/**
 * A lesson note's write rule: its class one the teacher teaches, its week 1 to 20 and its content
 * text of a bounded length, each checked where the write changes it.
 */
export const lessonNoteWriteRule: WriteRule = (attempt) => {
  const { change } = attempt;
  if (!change) return null;
  return refusalOf(() => {
    checkClassAndWeek(attempt);
    if (changes(attempt, 'content')) contentOf(change.content);
  });
};

/** Every write of a note; a teacher's edit sent offline waits for approval again. */
export const lessonNoteStoreWrite: StoreWrite = {
  rule: lessonNoteWriteRule,
  settle: (call, _action, _before, fields) => pushedNoteFields(call.app, call.claims.role, fields),
};

function createLessonNote(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const section = trimmedText(input.classSection);
  if (!section) throw badInput('Choose the class.');
  enforce(
    lessonNoteWriteRule,
    writeAttempt(ctx.app, claims, NOTES, 'create', null, input as RecordData),
  );
  const subject = liveRecord(ctx, claims, 'subjects', trimmedText(input.subject), 'Subject').id;
  const term = liveRecord(ctx, claims, 'terms', trimmedText(input.term), 'Term').id;
  const week = trimmedText(input.schemeOfWorkWeek);
  const created = ctx.app.writer.create(NOTES, claims.school, {
    teacher: claims.sub,
    classSection: section,
    subject,
    term,
    schemeOfWorkWeek: week
      ? liveRecord(ctx, claims, 'scheme_of_work_weeks', week, 'Scheme week').id
      : null,
    weekNumber: noteWeekOf(input.weekNumber),
    content: contentOf(input.content),
    attachment: null,
    flags: [],
    hasOpenFlag: false,
    reviewNote: null,
    reviewedAt: null,
    ...teacherEditFields(ctx.app),
  });
  tellNotes(ctx.app, claims.school);
  return noteView(created);
}

function updateLessonNote(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const input = objectInput(args.input);
  const rec = reachableNote(ctx, claims, input.id);
  const change = { content: input.content ?? null } as RecordData;
  enforce(lessonNoteWriteRule, writeAttempt(ctx.app, claims, NOTES, 'update', rec, change));
  const saved = ctx.app.writer.update(rec, {
    content: contentOf(input.content),
    ...teacherEditFields(ctx.app),
  });
  tellNotes(ctx.app, claims.school);
  return noteView(saved);
}

function deleteLessonNote(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'admin');
  const rec = reachableNote(ctx, claims, args.id);
  ctx.app.writer.remove(rec);
  tellNotes(ctx.app, claims.school);
  return removed(rec.id, 'Lesson note deleted');
}

function resolveLessonNoteFlag(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'admin');
  const rec = reachableNote(ctx, claims, args.id);
  const flagId = trimmedText(args.flagId);
  const flags = (Array.isArray(rec.data.flags) ? rec.data.flags : []) as RecordData[];
  if (!flags.some((f) => f.id === flagId)) throw notFound('Flag not found.');
  const next = flags.map((f) => (f.id === flagId ? { ...f, resolved: true } : f));
  const saved = ctx.app.writer.update(rec, {
    flags: next,
    hasOpenFlag: next.some((f) => f.resolved !== true),
  });
  tellNotes(ctx.app, claims.school);
  return noteView(saved);
}

/** The stored upload a link of this server names, or null for another address. */
function uploadOf(ctx: RequestCtx, url: string) {
  const prefix = `${ctx.app.baseUrl}/files/`;
  if (!url.startsWith(prefix)) return null;
  const id = url.slice(prefix.length).split('/')[0];
  return ctx.app.db.prepare('SELECT name, mime, bytes FROM files WHERE id = ?').get(id) as
    | { name: string; mime: string; bytes: Buffer }
    | undefined;
}

function lessonNoteFile(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'admin');
  const rec = reachableNote(ctx, claims, args.id);
  const attachment = objectInput(rec.data.attachment);
  const url = trimmedText(attachment.url);
  const file = url ? uploadOf(ctx, url) : null;
  if (!file) throw notFound('This lesson note has no file.');
  return {
    base64: file.bytes.toString('base64'),
    filename: trimmedText(attachment.fileName) || file.name,
    mimeType: file.mime,
  };
}

export const lessonNoteFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    lessonNoteFile: { type: 'LessonNoteFile', resolve: lessonNoteFile },
  },
  mutation: {
    createLessonNote: { type: 'LessonNote', resolve: createLessonNote },
    updateLessonNote: { type: 'LessonNote', resolve: updateLessonNote },
    deleteLessonNote: { type: 'DeleteResult', resolve: deleteLessonNote },
    resolveLessonNoteFlag: { type: 'LessonNote', resolve: resolveLessonNoteFlag },
  },
};
