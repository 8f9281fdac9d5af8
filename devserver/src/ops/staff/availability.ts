import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, GqlError } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { lessonsOutside } from '@tvh/common/timeWindows/lessonsOutside';
import { normaliseWindows } from '@tvh/common/timeWindows/windows';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { asJson } from '../timetables/timetableWeek.js';
import { enforce, refuseInput, type WriteRule, writeAttempt } from '../../rules/writeRule.js';
import { changes } from '../../rules/fieldChanges.js';
import { objectInput } from '../platform/input.js';

// When a teacher may be given lessons and when a facility may be booked for them: weekly
// windows in minutes after midnight, kept merged and in weekday order.

type Input = Record<string, unknown>;

const MINUTES_IN_DAY = 24 * 60;

function windowsOf(value: unknown) {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw badInput('The times must be a list.');
  const windows = value.map((raw) => {
    const w = objectInput(raw);
    const { start, end } = w;
    const minute = (v: unknown) =>
      typeof v === 'number' && Number.isInteger(v) && v >= 0 && v <= MINUTES_IN_DAY;
    if (!minute(start) || !minute(end))
      throw badInput('Each time needs a start and an end in minutes after midnight.');
    if ((start as number) >= (end as number)) throw badInput('A time must end after it starts.');
    return { day: String(w.day ?? '').toUpperCase(), start, end };
  });
  return normaliseWindows(windows);
}

function classLabel(app: App, id: string): string {
  const section = app.records.get('class_sections', id);
  if (!section || section.deleted) return '';
  const classId = idOf(section.data.class);
  const cls = classId ? app.records.get('classes', classId) : null;
  return [cls?.data.name, section.data.section].filter((x) => typeof x === 'string' && x).join(' ');
}

function subjectName(app: App, id: string): string {
  const subject = app.records.get('subjects', id);
  return subject && !subject.deleted && typeof subject.data.name === 'string'
    ? subject.data.name
    : '';
}

function availabilityRecord(app: App, school: string, teacher: string): StoredRecord | null {
  return (
    app.records
      .list('teacher_availability', { school })
      .find((r) => idOf(r.data.teacher) === teacher) ?? null
  );
}

function setTeacherAvailability(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const teacher = ownRecord(ctx, claims.school, 'teachers', idOf(input.teacher), 'Teacher');
  const restricted = input.restricted === true;
  const app = ctx.app;
  const existing = availabilityRecord(app, claims.school, teacher.id);
  const sent = { timesWindows: (input.windows ?? null) as never };
  const action = existing ? 'update' : 'create';
  enforce(
    availabilityWriteRule,
    writeAttempt(app, claims, 'teacher_availability', action, existing, sent),
  );
  const windows = windowsOf(input.windows);
  const fields = { timesRestricted: restricted, timesWindows: asJson(windows) };
  const saved = existing
    ? app.writer.update(existing, fields)
    : app.writer.create('teacher_availability', claims.school, {
        teacher: teacher.id,
        fixedSchedules: [],
        ...fields,
      });
  app.writer.notify(claims.school, ['teacher_availability']);
  const outside = lessonsOutside(
    saved.data,
    { restricted, windows },
    { classLabel: (id) => classLabel(app, id), subjectName: (id) => subjectName(app, id) },
  );
  return {
    teacher: teacher.id,
    restricted,
    windows,
    lessonsOutside: outside.map((l) => ({
      timetable: l.key.split(':')[0],
      classLabel: l.classLabel,
      subjectName: l.subjectName,
      day: l.day,
      period: l.period,
      start: l.start,
      end: l.end,
    })),
  };
}

function setFacilityAvailability(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const facility = ownRecord(ctx, claims.school, 'facilities', idOf(input.id), 'Facility');
  const restricted = input.restricted === true;
  const windows = windowsOf(input.windows);
  const saved = ctx.app.writer.update(facility, {
    lessonRestricted: restricted,
    lessonWindows: asJson(windows),
  });
  ctx.app.writer.notify(claims.school, ['facilities']);
  return { ...saved.data, restricted, windows };
}

export const availabilityFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    setTeacherAvailability: { type: 'TeacherAvailabilityRule', resolve: setTeacherAvailability },
    setFacilityAvailability: { type: 'Facility', resolve: setFacilityAvailability },
  },
};

/**
 * Every write of a teacher's availability (the administrator's save, and the teacher's or the
 * administrator's offline copy): its times are weekly windows in minutes after midnight, each
 * ending after it starts.
 */
export const availabilityWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete' || !changes(attempt, 'timesWindows')) return null;
  try {
    windowsOf(attempt.change?.timesWindows);
    return null;
  } catch (err) {
    if (err instanceof GqlError) return refuseInput(err.message);
    throw err;
  }
};
