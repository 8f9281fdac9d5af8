import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { sectionLabel } from '../timetables/classTimetables.js';
import { OBSERVATIONS, qualityReader } from './qualityActions.js';
import { type Input } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Lesson observations written by the school's quality leads against a rubric. A draft is its
// observer's alone; once shared it is fixed, and the observed teacher sees it and may reply.
// Each observation keeps the levels and criteria it was written with.

const RUBRICS = 'observation_rubrics';
const MAX_LEVELS = 6;
const MAX_CRITERIA = 20;
const MAX_LABEL = 120;
const MAX_DESCRIPTION = 500;
const MAX_TEXT = 20_000;

interface Criterion {
  key: string;
  label: string;
  description: string;
}

export const DEFAULT_RUBRIC = {
  name: "TVH's lesson observation rubric",
  levels: ['Not seen in this lesson', 'Emerging', 'Secure', 'Strong'],
  criteria: [
    {
      key: 'purpose',
      label: 'Clear purpose',
      description: 'Students can say what they are learning and why.',
    },
    {
      key: 'participation',
      label: 'Students took part',
      description: 'Most students answered, discussed or worked, not only a few.',
    },
    {
      key: 'checking',
      label: 'Understanding checked',
      description: 'The teacher found out who understood and acted on it.',
    },
    {
      key: 'explanation',
      label: 'Clear explanation',
      description: 'New ideas were explained with examples students could follow.',
    },
    {
      key: 'climate',
      label: 'Calm, safe room',
      description: 'Students were respectful and time was used for learning.',
    },
  ] as Criterion[],
};

type Reader = ReturnType<typeof qualityReader>;

function requireLead(r: Reader) {
  if (!r.isLead) throw forbidden('Only staff who look after academic quality do this.');
}

function schoolRubric(app: App, school: string): StoredRecord | null {
  const rec = app.records.list(RUBRICS, { school })[0];
  return rec && !rec.deleted ? rec : null;
}

function rubricOf(app: App, school: string) {
  const rec = schoolRubric(app, school);
  if (!rec) return { ...DEFAULT_RUBRIC, custom: false };
  return {
    name: String(rec.data.name),
    levels: (rec.data.levels as string[]) ?? [],
    criteria: (rec.data.criteria as unknown as Criterion[]) ?? [],
    custom: true,
  };
}

const rubricView = (app: App, school: string) => ({
  ...rubricOf(app, school),
  __typename: 'ObservationRubric',
});

function limitedText(value: unknown, max: number, what: string): string {
  const t = trimmedText(value);
  if (t.length > max) throw badInput(`${what} must be at most ${max} characters.`);
  return t;
}

function saveObservationRubric(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  requireLead(r);
  const input = objectInput(args.input);
  const name = limitedText(input.name, MAX_LABEL, 'The name');
  if (!name) throw badInput('Give the rubric a name.');
  const levels = (Array.isArray(input.levels) ? input.levels : []).map((l) =>
    limitedText(l, MAX_LABEL, 'A level'),
  );
  if (levels.length < 2 || levels.length > MAX_LEVELS || levels.some((l) => !l))
    throw badInput(`Give from 2 to ${MAX_LEVELS} levels, each with a name.`);
  if (new Set(levels.map((l) => l.toLowerCase())).size !== levels.length)
    throw badInput('Each level needs a name of its own.');
  const items = Array.isArray(input.criteria) ? input.criteria : [];
  if (items.length < 1 || items.length > MAX_CRITERIA)
    throw badInput(`Give from 1 to ${MAX_CRITERIA} things to look for.`);
  const keys = new Set<string>();
  const criteria: Criterion[] = items.map((raw) => {
    const item = objectInput(raw);
    const label = limitedText(item.label, MAX_LABEL, 'An item');
    if (!label) throw badInput('Every item to look for needs a name.');
    // New items come without a key; a repeated key would merge two items' ratings.
    let key = trimmedText(item.key) || newId();
    if (keys.has(key)) key = newId();
    keys.add(key);
    return {
      key,
      label,
      description: limitedText(item.description, MAX_DESCRIPTION, 'A description'),
    };
  });
  const fields = { name, levels, criteria } as unknown as RecordData;
  const existing = schoolRubric(ctx.app, r.claims.school);
  if (existing) ctx.app.writer.update(existing, fields);
  else ctx.app.writer.create(RUBRICS, r.claims.school, fields);
  return rubricView(ctx.app, r.claims.school);
}

function resetObservationRubric(_args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  requireLead(r);
  const existing = schoolRubric(ctx.app, r.claims.school);
  if (existing) ctx.app.writer.remove(existing);
  return rubricView(ctx.app, r.claims.school);
}

function nameOf(app: App, store: string, id: unknown): string {
  if (typeof id !== 'string' || !id) return '';
  const data = app.records.get(store, id)?.data;
  if (!data) return '';
  return (
    `${trimmedText(data.firstName)} ${trimmedText(data.lastName)}`.trim() || trimmedText(data.name)
  );
}

export function personName(app: App, id: unknown): string {
  for (const store of ['teachers', 'non_teaching_staff', 'schools']) {
    const name = nameOf(app, store, id);
    if (name) return name;
  }
  return '';
}

/** An observation is the observer's own draft until it is shared with the teacher. */
export const OBSERVATION_STATUSES = ['DRAFT', 'SHARED'];

const isObserver = (r: Reader, rec: StoredRecord) => rec.data.observerId === r.claims.sub;
const isObserved = (r: Reader, rec: StoredRecord) => rec.data.teacherId === r.claims.sub;
const isDraft = (rec: StoredRecord) => rec.data.status !== 'SHARED';

function visible(r: Reader, rec: StoredRecord): boolean {
  if (rec.school !== r.claims.school) return false;
  if (isObserver(r, rec)) return true;
  return !isDraft(rec) && (r.isLead || isObserved(r, rec));
}

function observationView(ctx: RequestCtx, r: Reader, rec: StoredRecord): RecordData {
  const app = ctx.app;
  const levels = (rec.data.levels as string[]) ?? [];
  const criteria = (rec.data.criteria as unknown as Criterion[]) ?? [];
  const given = new Map(
    ((rec.data.ratings as RecordData[]) ?? []).map((g) => [String(g.key), g] as const),
  );
  const draft = isDraft(rec);
  return {
    ...rec.data,
    teacherName: personName(app, rec.data.teacherId),
    observerName: personName(app, rec.data.observerId),
    classLabel: rec.data.classSectionId ? sectionLabel(app, String(rec.data.classSectionId)) : '',
    subjectName: nameOf(app, 'subjects', rec.data.subjectId),
    ratings: criteria.map((c) => {
      const g = given.get(c.key);
      const level = typeof g?.level === 'number' ? g.level : null;
      return {
        ...c,
        level,
        levelLabel: level === null ? null : (levels[level] ?? null),
        note: g?.note ?? '',
      } as unknown as Json;
    }),
    aboutMe: isObserved(r, rec),
    canEdit: draft && isObserver(r, rec),
    canShare: draft && isObserver(r, rec),
    canDelete: draft && isObserver(r, rec),
    canReply: !draft && isObserved(r, rec),
    notes: [],
    __typename: 'LessonObservation',
  };
}

function observationFor(ctx: RequestCtx, r: Reader, id: unknown): StoredRecord {
  if (typeof id !== 'string' || !id) throw badInput('Send the observation id.');
  const rec = ctx.app.records.get(OBSERVATIONS, id);
  if (!rec || rec.deleted || !visible(r, rec)) throw notFound('Observation not found.');
  return rec;
}

function lessonObservations(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const teacher = trimmedText(args.teacherId);
  const status = trimmedText(args.status);
  return ctx.app.records
    .list(OBSERVATIONS, { school: r.claims.school })
    .filter(
      (rec) =>
        visible(r, rec) &&
        (!teacher || rec.data.teacherId === teacher) &&
        (!status || rec.data.status === status),
    )
    .sort((a, b) => String(b.data.date).localeCompare(String(a.data.date)))
    .map((rec) => observationView(ctx, r, rec));
}

function ownSchoolId(app: App, store: string, school: string, id: unknown): string | null {
  const v = trimmedText(id);
  if (!v) return null;
  const rec = app.records.get(store, v);
  if (!rec || rec.deleted || rec.school !== school)
    throw badInput('Choose a class and subject of this school.');
  return v;
}

function ratingsOf(raw: unknown, levels: string[], criteria: Criterion[]): RecordData[] {
  const list = Array.isArray(raw) ? raw : [];
  const keys = new Set(criteria.map((c) => c.key));
  return list.map((item) => {
    const g = objectInput(item);
    const key = trimmedText(g.key);
    if (!keys.has(key)) throw badInput('A rating names something the rubric does not hold.');
    const level = g.level === undefined || g.level === null ? null : g.level;
    if (
      level !== null &&
      (typeof level !== 'number' || !Number.isInteger(level) || level < 0 || level >= levels.length)
    )
      throw badInput('A rating names a level the rubric does not hold.');
    return { key, level, note: limitedText(g.note, MAX_DESCRIPTION * 4, 'A note') };
  });
}

function saveLessonObservation(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  requireLead(r);
  const input = objectInput(args.input);
  const school = r.claims.school;
  const teacherId = trimmedText(input.teacherId);
  const teacher = teacherId ? ctx.app.records.get('teachers', teacherId) : null;
  if (!teacher || teacher.deleted || teacher.school !== school)
    throw badInput('Choose the teacher whose lesson it was.');
  const date = typeof input.date === 'string' ? new Date(input.date) : null;
  if (!date || Number.isNaN(date.getTime())) throw badInput('Give the date of the lesson.');
  // The reader's "today" may already be tomorrow at Greenwich east of it: one day of grace.
  const latest = new Date(serverNow(ctx.app).getTime() + 86_400_000).toISOString().slice(0, 10);
  if (date.toISOString().slice(0, 10) > latest)
    throw badInput('The lesson cannot be in the future.');
  const existing = input.id ? observationFor(ctx, r, input.id) : null;
  if (existing && !(isDraft(existing) && isObserver(r, existing)))
    throw forbidden('Only the observer changes a draft; a shared observation is fixed.');
  const rubric = existing
    ? {
        name: existing.data.rubricName,
        levels: existing.data.levels as string[],
        criteria: existing.data.criteria as unknown as Criterion[],
      }
    : rubricOf(ctx.app, school);
  const fields: RecordData = {
    teacherId,
    classSectionId: ownSchoolId(ctx.app, 'class_sections', school, input.classSectionId),
    subjectId: ownSchoolId(ctx.app, 'subjects', school, input.subjectId),
    date: date.toISOString(),
    topicText: limitedText(input.topicText, MAX_LABEL * 2, 'What the lesson was about'),
    strengths: limitedText(input.strengths, MAX_TEXT, 'What went well'),
    toDevelop: limitedText(input.toDevelop, MAX_TEXT, 'What to try next'),
    summary: typeof input.summary === 'string' ? input.summary.slice(0, MAX_TEXT) : '',
    ratings: ratingsOf(input.ratings, rubric.levels, rubric.criteria) as Json[],
  };
  const saved = existing
    ? ctx.app.writer.update(existing, fields)
    : ctx.app.writer.create(OBSERVATIONS, school, {
        ...fields,
        rubricName: rubric.name,
        levels: rubric.levels,
        criteria: rubric.criteria as unknown as Json[],
        observerId: r.claims.sub,
        status: 'DRAFT',
        sharedAt: null,
        teacherReply: null,
        teacherRepliedAt: null,
      });
  return observationView(ctx, r, saved);
}

function ownDraft(ctx: RequestCtx, id: unknown): { r: Reader; rec: StoredRecord } {
  const r = qualityReader(ctx);
  const rec = observationFor(ctx, r, id);
  if (!isObserver(r, rec)) throw forbidden('Only the observer does this.');
  if (!isDraft(rec)) throw badInput('This observation is shared and can no longer change.');
  return { r, rec };
}

function shareLessonObservation(args: Input, ctx: RequestCtx) {
  const { r, rec } = ownDraft(ctx, args.id);
  const saved = ctx.app.writer.update(rec, {
    status: 'SHARED',
    sharedAt: serverNow(ctx.app).toISOString(),
  });
  return observationView(ctx, r, saved);
}

function deleteLessonObservation(args: Input, ctx: RequestCtx) {
  const { rec } = ownDraft(ctx, args.id);
  ctx.app.writer.remove(rec);
  return { success: true, message: 'Draft deleted', __typename: 'DeleteResult' };
}

function replyToLessonObservation(args: Input, ctx: RequestCtx) {
  const r = qualityReader(ctx);
  const rec = observationFor(ctx, r, args.id);
  if (isDraft(rec) || !isObserved(r, rec))
    throw forbidden('Only the observed teacher replies to a shared observation.');
  const reply = limitedText(args.text, MAX_TEXT, 'The reply');
  if (!reply) throw badInput('Write your reply first.');
  const saved = ctx.app.writer.update(rec, {
    teacherReply: reply,
    teacherRepliedAt: serverNow(ctx.app).toISOString(),
  });
  return observationView(ctx, r, saved);
}

export const lessonObservationFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    observationRubric: {
      type: 'ObservationRubric',
      resolve: (_args, ctx) => rubricView(ctx.app, qualityReader(ctx).claims.school),
    },
    lessonObservations: { type: 'LessonObservation', resolve: lessonObservations },
  },
  mutation: {
    saveObservationRubric: { type: 'ObservationRubric', resolve: saveObservationRubric },
    resetObservationRubric: { type: 'ObservationRubric', resolve: resetObservationRubric },
    saveLessonObservation: { type: 'LessonObservation', resolve: saveLessonObservation },
    shareLessonObservation: { type: 'LessonObservation', resolve: shareLessonObservation },
    deleteLessonObservation: { type: 'DeleteResult', resolve: deleteLessonObservation },
    replyToLessonObservation: { type: 'LessonObservation', resolve: replyToLessonObservation },
  },
};
