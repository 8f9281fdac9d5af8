import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import { createNotification } from '../../notifications.js';
import type { StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import {
  NOTES,
  REVIEW_STATUSES,
  noteView,
  noteWeekOf,
  reachableNote,
  tellNotes,
} from './lessonNoteRecords.js';
import { pageOf } from '../platform/paging.js';
import { serverNow } from '../platform/serverClock.js';
import { idOf, type Input } from '../platform/schoolRecords.js';
import { withoutTags } from '../../richText.js';
import { objectInput, trimmedText } from '../platform/input.js';

// The administrator's spot check of lesson notes: the filtered list, approving, sending back,
// and flags that tell the teacher what to change. A teacher reads only their own notes here.

const COMMENT_MAX = 2000;

const plain = (html: unknown) => withoutTags(html).replace(/\s+/g, ' ').trim().toLowerCase();

function matches(rec: StoredRecord, input: Input): boolean {
  const d = rec.data;
  const status = trimmedText(input.reviewStatus);
  if (status && (trimmedText(d.reviewStatus) || 'PENDING') !== status) return false;
  if (typeof input.hasOpenFlag === 'boolean' && (d.hasOpenFlag === true) !== input.hasOpenFlag)
    return false;
  for (const field of ['teacher', 'classSection', 'subject', 'term'] as const) {
    const want = trimmedText(input[field]);
    if (want && idOf(d[field]) !== want) return false;
  }
  if (input.weekNumber !== undefined && input.weekNumber !== null) {
    if (Number(d.weekNumber ?? NaN) !== noteWeekOf(input.weekNumber)) return false;
  }
  const search = trimmedText(input.search).toLowerCase();
  return !search || plain(d.content).includes(search);
}

function lessonNotes(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  const status = trimmedText(input.reviewStatus);
  if (status && !REVIEW_STATUSES.includes(status)) throw badInput('Unknown review status.');
  const order = trimmedText(input.sortOrder).toUpperCase() === 'ASC' ? 1 : -1;
  const key = trimmedText(input.sortBy) || 'updatedAt';
  const list = ctx.app.records
    .list(NOTES, { school: claims.school })
    .filter((r) => claims.role === 'admin' || idOf(r.data.teacher) === claims.sub)
    .filter((r) => matches(r, input))
    .sort((a, b) => order * String(a.data[key] ?? '').localeCompare(String(b.data[key] ?? '')));
  return { ...pageOf(list.map(noteView), input), __typename: 'LessonNotePage' };
}

const weekLabel = (rec: StoredRecord) =>
  rec.data.weekNumber === null || rec.data.weekNumber === undefined
    ? 'whole term'
    : `week ${Number(rec.data.weekNumber)}`;

function tellTeacher(ctx: RequestCtx, rec: StoredRecord, title: string, message: string) {
  const teacher = idOf(rec.data.teacher);
  if (!teacher) return;
  createNotification(ctx.app, rec.school ?? '', teacher, {
    title,
    message,
    recipientModel: 'Teacher',
    entity: { model: 'LessonNote', id: rec.id },
  });
  ctx.app.writer.notify(rec.school, ['notifications']);
}

function commentOf(v: unknown, what: string): string {
  const comment = trimmedText(v);
  if (!comment) throw badInput(`Write ${what}.`);
  if (comment.length > COMMENT_MAX) throw badInput(`Keep ${what} under ${COMMENT_MAX} characters.`);
  return comment;
}

function flagLessonNote(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const rec = reachableNote(ctx, claims, input.id);
  const comment = commentOf(input.comment, 'what is wrong with the note');
  const flags = Array.isArray(rec.data.flags) ? rec.data.flags : [];
  const saved = ctx.app.writer.update(rec, {
    flags: [
      ...flags,
      {
        id: newId(),
        comment,
        flaggedBy: claims.school,
        flaggedByModel: 'School',
        flaggedAt: serverNow(ctx.app).toISOString(),
        resolved: false,
      },
    ],
    hasOpenFlag: true,
  });
  tellNotes(ctx.app, claims.school);
  tellTeacher(ctx, saved, 'Lesson note flagged', `Your ${weekLabel(saved)} note: ${comment}`);
  return noteView(saved);
}

function review(
  claims: TokenClaims,
  ctx: RequestCtx,
  rec: StoredRecord,
  status: string,
  note: string | null,
) {
  return ctx.app.writer.update(rec, {
    reviewStatus: status,
    reviewNote: note,
    reviewedAt: serverNow(ctx.app).toISOString(),
    reviewedBy: claims.school,
  });
}

function approveLessonNotes(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const ids = Array.isArray(args.ids) ? args.ids : [];
  if (!ids.length) throw badInput('Choose the notes to approve.');
  // Every id is checked before any note changes, so a bad id approves nothing.
  const notes = [...new Set(ids)].map((id) => reachableNote(ctx, claims, id));
  const saved = notes.map((rec) => review(claims, ctx, rec, 'APPROVED', null));
  tellNotes(ctx.app, claims.school);
  return saved.map(noteView);
}

function returnLessonNote(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = reachableNote(ctx, claims, args.id);
  const reason = commentOf(args.note, 'what the teacher should change');
  const saved = review(claims, ctx, rec, 'RETURNED', reason);
  tellNotes(ctx.app, claims.school);
  tellTeacher(ctx, saved, 'Lesson note sent back', `Your ${weekLabel(saved)} note: ${reason}`);
  return noteView(saved);
}

export const lessonNoteReviewFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    lessonNotes: { type: 'LessonNotePage', resolve: lessonNotes },
  },
  mutation: {
    flagLessonNote: { type: 'LessonNote', resolve: flagLessonNote },
    approveLessonNotes: { type: 'LessonNote', resolve: approveLessonNotes },
    returnLessonNote: { type: 'LessonNote', resolve: returnLessonNote },
  },
};
