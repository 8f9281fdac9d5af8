import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { idOf, type Input } from '../platform/schoolRecords.js';

// A teacher's recent work as the server saw it: the question sets they wrote, one entry per set
// at its latest accepted change, newest first. Colleagues' sets never show, whoever asks.

const DEFAULT_LIMIT = 20;
const MAX_LIMIT = 100;

function limitOf(value: unknown): number {
  if (value === undefined || value === null) return DEFAULT_LIMIT;
  if (typeof value !== 'number' || !Number.isInteger(value) || value < 1 || value > MAX_LIMIT)
    throw badInput(`The limit must be a whole number from 1 to ${MAX_LIMIT}.`);
  return value;
}

const isTeachers = (set: StoredRecord, teacher: string) =>
  idOf(set.data.teacher) === teacher || idOf(set.data.createdBy) === teacher;

function subjectName(ctx: RequestCtx, set: StoredRecord): string {
  const id = idOf(set.data.subject);
  const subject = id ? ctx.app.records.get('subjects', id) : null;
  const name = subject && !subject.deleted ? subject.data.name : null;
  return typeof name === 'string' ? name.trim() : '';
}

function entryOf(ctx: RequestCtx, set: StoredRecord) {
  const changed = Number(set.data.version ?? 1) > 1;
  const subject = subjectName(ctx, set);
  const what = subject ? `the ${subject} question set` : 'a question set';
  return {
    id: `${set.id}:${set.seq}`,
    action: changed ? 'UPDATED' : 'CREATED',
    entity: 'Question',
    description: `${changed ? 'Updated' : 'Created'} ${what}`,
    createdAt: set.data.updatedAt ?? set.data.createdAt ?? null,
  };
}

function teacherActivityLog(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const limit = limitOf(args.limit);
  return ctx.app.records
    .list('questions', { school: claims.school })
    .filter((set) => isTeachers(set, claims.sub))
    .sort((a, b) => b.seq - a.seq)
    .slice(0, limit)
    .map((set) => entryOf(ctx, set));
}

export const teacherActivityFields = {
  query: {
    teacherActivityLog: { type: 'TeacherActivity', resolve: teacherActivityLog },
  },
} satisfies Record<'query', RootFields<RequestCtx>>;
