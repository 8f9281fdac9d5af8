import type { App } from '../../appTypes.js';
import type { StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { weekdayOfDay } from '../platform/serverClock.js';
import { currentTermId } from '../students/studentPage.js';
import { approvedLessons, SCHOOL_WEEK, type TeacherLesson } from '../staff/teacherWeek.js';

// A school day's lesson check-in records. Each lesson of an approved timetable that falls on the
// day gets one record per teacher, section and period, made once however often the day is asked
// for: the administrator's board and the teacher's own schedule both ask on opening.

export const LESSON_STORE = 'period_attendance';

export interface SchoolDay {
  /** The day's midnight UTC as an ISO timestamp. */
  date: string;
  dayKey: string;
  day: string;
  /** The term the day belongs to (the current term while the terms carry no dates). */
  term: string | null;
  reason: 'WEEKEND' | 'OUTSIDE_TERM' | null;
}

function datedTerms(app: App, school: string): StoredRecord[] {
  return app.records
    .list('terms', { school })
    .filter((t) => typeof t.data.start === 'string' && typeof t.data.end === 'string');
}

/** Whether lessons run on the day, and in which term. `dayKey` is "YYYY-MM-DD". */
export function schoolDayOf(app: App, school: string, dayKey: string): SchoolDay {
  const day = weekdayOfDay(dayKey);
  const base = { date: `${dayKey}T00:00:00.000Z`, dayKey, day };
  const dated = datedTerms(app, school);
  const term = dated.find(
    (t) => String(t.data.start).slice(0, 10) <= dayKey && dayKey <= String(t.data.end).slice(0, 10),
  );
  const termId = dated.length ? (term?.id ?? null) : currentTermId(app, school);
  if (!SCHOOL_WEEK.includes(day)) return { ...base, term: termId, reason: 'WEEKEND' };
  if (dated.length && !term) return { ...base, term: null, reason: 'OUTSIDE_TERM' };
  return { ...base, term: termId, reason: null };
}

const periodOf = (value: unknown): number | null => {
  const n = value === null || value === undefined ? NaN : Number(value);
  return Number.isFinite(n) ? n : null;
};

const sameLesson = (rec: StoredRecord, lesson: TeacherLesson, dayKey: string) =>
  String(rec.data.date ?? '').slice(0, 10) === dayKey &&
  idOf(rec.data.teacher) === lesson.teacher &&
  (idOf(rec.data.classSection) ?? '') === lesson.classId &&
  periodOf(rec.data.period) === periodOf(lesson.period);

/** Makes the day's missing lesson check-in records; the answer counts what it made and found. */
export function materializeDay(app: App, school: string, dayKey: string) {
  const day = schoolDayOf(app, school, dayKey);
  const answer = {
    date: day.date,
    created: 0,
    existing: 0,
    skippedWeekend: day.reason === 'WEEKEND',
    outsideTerm: day.reason === 'OUTSIDE_TERM',
  };
  if (day.reason) return answer;
  const stored = app.records
    .list(LESSON_STORE, { school })
    .filter((r) => String(r.data.date ?? '').slice(0, 10) === dayKey);
  for (const lesson of approvedLessons(app, school)) {
    if (lesson.day !== day.day) continue;
    if (stored.some((r) => sameLesson(r, lesson, dayKey))) {
      answer.existing += 1;
      continue;
    }
    app.writer.create(LESSON_STORE, school, {
      teacher: lesson.teacher,
      classSection: lesson.classId || null,
      subject: lesson.subjectId || null,
      facility: lesson.facilityId || null,
      term: day.term,
      sourceTimetable: lesson.timetable,
      date: day.date,
      day: day.day,
      period: periodOf(lesson.period),
      timeStart: lesson.timeStart || null,
      timeEnd: lesson.timeEnd || null,
      event: lesson.event || null,
      status: 'SCHEDULED',
      late: false,
      checkInAt: null,
      checkInBy: null,
      checkInByModel: null,
      note: null,
      repAnswer: null,
      excuseStatus: null,
    });
    answer.created += 1;
  }
  if (answer.created > 0) app.writer.notify(school, [LESSON_STORE]);
  return answer;
}
