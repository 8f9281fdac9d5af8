import type { RequestCtx } from '../../appTypes.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { LESSON_STORE, materializeDay } from '../lessons/lessonDay.js';
import { pageOf } from '../platform/paging.js';
import { periodAttendanceTopic } from '../staff/teacherDay.js';
import { idOf, type Input } from '../platform/schoolRecords.js';
import { dayKeyOf, serverNow } from '../platform/serverClock.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Lesson check-in records as the administrator's board and the teachers' schedules read and
// mark them. The records themselves are made by the day routine; nothing here invents a lesson.

const ADMIN_MARKS = ['PRESENT', 'ABSENT', 'EXCUSED', 'CANCELLED'];

function dayOf(value: unknown, what: string): string {
  const key = dayKeyOf(value);
  if (!key) throw badInput(`Send ${what} as a date.`);
  return key;
}

function materializeDayAttendance(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  requireOwnSchool(claims, args.school);
  return materializeDay(ctx.app, claims.school, dayOf(args.date, 'the day'));
}

const periodNumber = (r: StoredRecord) => {
  const n = Number(r.data.period);
  return Number.isFinite(n) ? n : 0;
};

function periodAttendances(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const wantedTeacher = trimmedText(input.teacher);
  if (claims.role === 'teacher' && wantedTeacher && wantedTeacher !== claims.sub)
    throw forbidden('Teachers can only read their own lessons.');
  const teacher = claims.role === 'teacher' ? claims.sub : wantedTeacher;
  const from = input.dateFrom == null ? null : dayOf(input.dateFrom, 'dateFrom');
  const to = input.dateTo == null ? null : dayOf(input.dateTo, 'dateTo');
  const status = trimmedText(input.status).toUpperCase();
  const term = trimmedText(input.term);
  const items = ctx.app.records
    .list(LESSON_STORE, { school: claims.school })
    .filter((r) => {
      const day = String(r.data.date ?? '').slice(0, 10);
      if (from && day < from) return false;
      if (to && day > to) return false;
      if (teacher && idOf(r.data.teacher) !== teacher) return false;
      if (status && r.data.status !== status) return false;
      return !term || idOf(r.data.term) === term;
    })
    .sort(
      (a, b) =>
        String(a.data.date).localeCompare(String(b.data.date)) || periodNumber(a) - periodNumber(b),
    );
  return pageOf(
    items.map((r) => r.data),
    input,
  );
}

function markPeriodAttendance(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const status = trimmedText(input.status).toUpperCase();
  if (!ADMIN_MARKS.includes(status))
    throw badInput(`Mark a lesson as one of ${ADMIN_MARKS.join(', ')}.`);
  const day = dayOf(input.date, 'the date');
  const teacher = idOf(input.teacher);
  const section = idOf(input.classSection);
  const period = Number(input.period);
  if (!teacher || !Number.isFinite(period)) throw badInput('Send the teacher and the period.');
  const lesson = ctx.app.records
    .list(LESSON_STORE, { school: claims.school })
    .find(
      (r) =>
        String(r.data.date ?? '').slice(0, 10) === day &&
        idOf(r.data.teacher) === teacher &&
        (idOf(r.data.classSection) ?? null) === section &&
        Number(r.data.period) === period &&
        (!trimmedText(input.day) || r.data.day === trimmedText(input.day).toUpperCase()),
    );
  if (!lesson)
    throw notFound('No scheduled lesson for that teacher, class and period on that day.');
  const checkInAt =
    status === 'PRESENT' ? (lesson.data.checkInAt ?? serverNow(ctx.app).toISOString()) : null;
  const saved = ctx.app.writer.update(lesson, {
    status,
    checkInAt,
    checkInBy: claims.sub,
    checkInByModel: trimmedText(input.checkInByModel) || 'School',
    ...(input.note === undefined ? {} : { note: trimmedText(input.note) || null }),
  });
  ctx.app.writer.notify(claims.school, [LESSON_STORE]);
  ctx.app.pubsub.publish(periodAttendanceTopic(teacher), saved.data);
  return saved.data;
}

export const periodAttendanceFields = {
  query: {
    periodAttendances: { type: 'PeriodAttendanceList', resolve: periodAttendances },
  },
  mutation: {
    materializeDayAttendance: { type: 'MaterializedDay', resolve: materializeDayAttendance },
    markPeriodAttendance: { type: 'PeriodAttendance', resolve: markPeriodAttendance },
  },
} satisfies Record<'query' | 'mutation', RootFields<RequestCtx>>;
