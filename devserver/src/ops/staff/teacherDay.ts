import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { lessonLoad } from '@tvh/common/timeWindows/lessonLoad';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { LESSON_STORE, schoolDayOf } from '../lessons/lessonDay.js';
import { approvedLessons } from './teacherWeek.js';
import { requireAuth, requireOwnSchool, requireRole } from '../platform/guard.js';
import { clockMinutes, dayKeyOf, serverNow } from '../platform/serverClock.js';
import {
  momentIn,
  schoolToday,
  schoolZoneOf,
  shiftDay,
  wallClockOf,
} from '../platform/schoolClock.js';
import { objectInput } from '../platform/input.js';

// A teacher's school day: whether lessons run today, the day's lesson check-in records and the
// check-in itself, the term's lesson attendance rate, and the school's coming events and exam
// papers. The day's records are made elsewhere, from the approved class timetables.

const DEFAULT_OPENS_BEFORE = 10;
const MAX_UPCOMING_DAYS = 366;

export const periodAttendanceTopic = (teacher: string) => `periodAttendanceUpdated:${teacher}`;

/** A stored date read as a calendar day: a bare date as itself, an instant by its UTC day. */
function calendarDay(value: unknown): string | null {
  if (typeof value === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(value)) return value;
  return dayKeyOf(value);
}

// ---- school day ----

function holidayOf(app: App, school: string, day: string): StoredRecord | null {
  for (const e of app.records.list('events', { school })) {
    if (String(e.data.type ?? '').toUpperCase() !== 'HOLIDAY') continue;
    const start = calendarDay(e.data.startDate);
    if (!start) continue;
    const end = calendarDay(e.data.endDate) ?? start;
    if (start <= day && day <= end) return e;
  }
  return null;
}

/** The school's day at a moment, on its clock, with why lessons don't run. */
export function schoolDay(app: App, school: string, at: Date) {
  const base = schoolDayOf(app, school, wallClockOf(at, schoolZoneOf(app, school)).dayKey);
  const answer = {
    date: base.date,
    day: base.day,
    isSchoolDay: false,
    reason: base.reason,
    label: null as string | null,
  };
  if (base.reason === 'WEEKEND') return answer;
  const holiday = holidayOf(app, school, base.dayKey);
  if (holiday)
    return {
      ...answer,
      reason: 'HOLIDAY',
      label: typeof holiday.data.title === 'string' ? holiday.data.title : null,
    };
  if (base.reason) return answer;
  return { ...answer, isSchoolDay: true };
}

// ---- the day's check-in records ----

function teacherOfRequest(ctx: RequestCtx, claims: TokenClaims, asked: unknown): string {
  if (claims.role === 'teacher') {
    if (asked !== undefined && asked !== null && asked !== '' && asked !== claims.sub)
      throw forbidden('You can only read your own lessons.');
    return claims.sub;
  }
  const id = idOf(asked);
  if (!id) throw badInput('Name the teacher.');
  const teacher = ctx.app.records.get('teachers', id);
  if (!teacher || teacher.deleted || teacher.school !== claims.school)
    throw notFound('Teacher not found.');
  return id;
}

function teacherRecords(app: App, school: string, teacher: string): StoredRecord[] {
  return app.records.list(LESSON_STORE, { school }).filter((r) => idOf(r.data.teacher) === teacher);
}

/** The instant a stored clock time falls at on the record's day, in the school's clock. */
function instantOn(dayKey: string, clock: unknown, zone: string | undefined): Date | null {
  const minutes = clockMinutes(clock);
  return minutes === null ? null : momentIn(dayKey, minutes, zone);
}

function opensBefore(app: App, school: string): number {
  const policy = objectInput(app.records.get('schools', school)?.data.teacherAttendancePolicy);
  const n = Number(policy.checkInOpensMinutesBefore);
  return Number.isInteger(n) && n >= 0 ? n : DEFAULT_OPENS_BEFORE;
}

function checkInToPeriod(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const input = objectInput(args.input);
  const id = idOf(input.periodAttendance);
  const rec = id ? ctx.app.records.get(LESSON_STORE, id) : null;
  if (!rec || rec.deleted || rec.school !== claims.school) throw notFound('Lesson not found.');
  if (idOf(rec.data.teacher) !== claims.sub)
    throw forbidden('This lesson is not on your schedule.');
  if (rec.data.status === 'PRESENT') throw badInput('You have already checked in to this lesson.');
  if (rec.data.status === 'CANCELLED') throw badInput('This lesson was cancelled.');
  const day = dayKeyOf(rec.data.date);
  const zone = schoolZoneOf(ctx.app, claims.school);
  const start = day ? instantOn(day, rec.data.timeStart, zone) : null;
  const end = day ? instantOn(day, rec.data.timeEnd, zone) : null;
  if (!start || !end)
    throw badInput("This lesson has no start and end time, so check-in can't open.");
  const now = serverNow(ctx.app);
  const opens = new Date(start.getTime() - opensBefore(ctx.app, claims.school) * 60_000);
  if (now < opens) throw badInput('Check-in for this lesson has not opened yet.');
  if (now > end) throw badInput('This lesson has ended; check-in is closed.');
  const late = now > start;
  const checkInAt = now.toISOString();
  const saved = ctx.app.writer.update(rec, { status: 'PRESENT', late, checkInAt });
  ctx.app.writer.notify(claims.school, [LESSON_STORE]);
  ctx.app.pubsub.publish(periodAttendanceTopic(claims.sub), saved.data);
  return { id: saved.id, status: 'PRESENT', late, checkInAt };
}

function termOf(ctx: RequestCtx, school: string, asked: unknown): string | null {
  if (asked !== undefined && asked !== null && asked !== '')
    return ownRecord(ctx, school, 'terms', asked, 'Term').id;
  return schoolDayOf(ctx.app, school, schoolToday(ctx.app, school)).term;
}

function attendanceRate(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const teacher = teacherOfRequest(ctx, claims, args.teacherId);
  const term = termOf(ctx, claims.school, args.term);
  const counts = { present: 0, absent: 0, excused: 0, cancelled: 0, scheduled: 0 };
  for (const r of teacherRecords(ctx.app, claims.school, teacher)) {
    // A record made before the school had terms counts in whichever term is asked for.
    const recordTerm = idOf(r.data.term);
    if (term && recordTerm && recordTerm !== term) continue;
    const status = String(r.data.status ?? 'SCHEDULED').toUpperCase();
    if (status === 'PRESENT') counts.present += 1;
    else if (status === 'ABSENT' || status === 'MISSED') counts.absent += 1;
    else if (status === 'EXCUSED') counts.excused += 1;
    else if (status === 'CANCELLED') counts.cancelled += 1;
    else counts.scheduled += 1;
  }
  const counted = counts.present + counts.absent + counts.excused;
  return { ...counts, rate: counted > 0 ? counts.present / counted : null };
}

/** The teacher's weekly load from the approved timetables, by day, class and subject. */
function teacherWorkload(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const teacher = teacherOfRequest(ctx, claims, args.teacherId);
  termOf(ctx, claims.school, args.term);
  const lessons = approvedLessons(ctx.app, claims.school, teacher);
  const count = (key: (l: (typeof lessons)[number]) => string) => {
    const out = new Map<string, number>();
    for (const l of lessons) {
      const k = key(l);
      if (k) out.set(k, (out.get(k) ?? 0) + 1);
    }
    return [...out];
  };
  return {
    ...lessonLoad(lessons),
    byClass: count((l) => l.classId).map(([classSection, periods]) => ({ classSection, periods })),
    bySubject: count((l) => l.subjectId).map(([subject, periods]) => ({ subject, periods })),
  };
}

// ---- coming events and exam papers ----

function whenOf(e: RecordData, time: string, date: string): string | null {
  const at = e[time] ?? e[date];
  return typeof at === 'string' && !Number.isNaN(new Date(at).getTime()) ? at : null;
}

function names(app: App, school: string, ids: Json | undefined, store: string): string[] {
  const out: string[] = [];
  for (const id of Array.isArray(ids) ? ids : []) {
    const ref = idOf(id);
    const rec = ref ? app.records.get(store, ref) : null;
    if (rec && !rec.deleted && rec.school === school && typeof rec.data.name === 'string')
      out.push(rec.data.name);
  }
  return out;
}

function upcomingItem(app: App, school: string, e: StoredRecord) {
  const d = e.data;
  const start = whenOf(d, 'startTime', 'startDate')!;
  const ref = objectInput(d.ref);
  const paper =
    String(d.type ?? '').toUpperCase() === 'EXAM' && idOf(ref.id)
      ? app.records.get('exam_types', idOf(ref.id)!)
      : null;
  const exam =
    paper && !paper.deleted ? app.records.get('exams', idOf(paper.data.exam) ?? '') : null;
  const allDay = d.isAllDay === true || d.allDay === true || !d.startTime;
  return {
    id: e.id,
    kind: paper ? 'EXAM' : 'EVENT',
    title: typeof d.title === 'string' ? d.title : '',
    start,
    end: whenOf(d, 'endTime', 'endDate'),
    allDay,
    location: typeof d.location === 'string' ? d.location : null,
    importance: typeof d.importance === 'string' ? d.importance : null,
    eventType: typeof d.type === 'string' ? d.type : null,
    examId: exam && !exam.deleted ? exam.id : null,
    examName: exam && !exam.deleted && typeof exam.data.name === 'string' ? exam.data.name : null,
    subjects: paper ? names(app, school, paper.data.subjects, 'subjects') : [],
    classes: names(app, school, d.classes, 'classes'),
  };
}

function upcomingSchoolItems(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  requireOwnSchool(claims, args.school);
  const days = args.days === undefined || args.days === null ? 14 : Number(args.days);
  if (!Number.isInteger(days) || days < 1 || days > MAX_UPCOMING_DAYS)
    throw badInput(`days must be a whole number from 1 to ${MAX_UPCOMING_DAYS}.`);
  // A timed event falls on the school's day of its moment; a date alone is its calendar day.
  const zone = schoolZoneOf(ctx.app, claims.school);
  const today = wallClockOf(serverNow(ctx.app), zone).dayKey;
  const last = shiftDay(today, days);
  return ctx.app.records
    .list('events', { school: claims.school })
    .filter((e) => {
      const timed = whenOf(e.data, 'startTime', 'startTime');
      const day = timed
        ? wallClockOf(new Date(timed), zone).dayKey
        : calendarDay(whenOf(e.data, 'startDate', 'startDate'));
      return day !== null && today <= day && day <= last;
    })
    .map((e) => upcomingItem(ctx.app, claims.school, e))
    .sort((a, b) => new Date(a.start).getTime() - new Date(b.start).getTime());
}

export const teacherDayFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
  subscription: RootFields<RequestCtx>;
} = {
  query: {
    schoolDayToday: {
      type: 'SchoolDay',
      resolve: (_args, ctx) => {
        const claims = requireAuth(ctx);
        return schoolDay(ctx.app, claims.school, serverNow(ctx.app));
      },
    },
    teacherWorkload: { type: 'TeacherWorkload', resolve: teacherWorkload },
    teacherAttendanceRate: { type: 'TeacherAttendanceRate', resolve: attendanceRate },
    upcomingSchoolItems: { type: 'UpcomingSchoolItem', resolve: upcomingSchoolItems },
  },
  mutation: {
    checkInToPeriod: { type: 'PeriodCheckIn', resolve: checkInToPeriod },
  },
  subscription: {
    periodAttendanceUpdated: {
      type: 'PeriodAttendance',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin', 'teacher');
        return periodAttendanceTopic(teacherOfRequest(ctx, claims, args.teacherId));
      },
    },
  },
};
