import type { App } from '../../appTypes.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { fixedLessons, type FixedLesson } from '@tvh/common/timeWindows/availabilityRecords';
import { lessonHours, lessonLoad } from '@tvh/common/timeWindows/lessonLoad';
import { idOf } from '../platform/schoolRecords.js';

// A teacher's week as the approved class timetables lay it out. Approving a timetable copies its
// lessons onto each teacher's `fixedSchedules`; a lesson counts while the timetable it came from
// is still approved. The workload pages, the teacher's own schedule and the day's lesson
// check-in records all read the week from here.

export const SCHOOL_WEEK = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY'];

export interface TeacherLesson extends FixedLesson {
  teacher: string;
}

function approvedTimetables(app: App, school: string): Set<string> {
  const ids = app.records
    .list('timetables', { school })
    .filter((t) => String(t.data.status ?? '').toUpperCase() === 'APPROVED')
    .map((t) => t.id);
  return new Set(ids);
}

/** Every lesson of the school's approved timetables, per teacher (only live teachers). */
export function approvedLessons(app: App, school: string, teacher?: string): TeacherLesson[] {
  const approved = approvedTimetables(app, school);
  const out: TeacherLesson[] = [];
  for (const rec of app.records.list('teacher_availability', { school })) {
    const owner = idOf(rec.data.teacher) ?? idOf(rec.data.teacherId);
    if (!owner || (teacher && owner !== teacher)) continue;
    const person = app.records.get('teachers', owner);
    if (!person || person.deleted) continue;
    for (const lesson of fixedLessons(rec.data))
      if (approved.has(lesson.timetable)) out.push({ ...lesson, teacher: owner });
  }
  return out;
}

/** "JSS 1 A": the class name with the section; null when the section is gone. */
export function sectionLabel(app: App, sectionId: string): string | null {
  const section = sectionId ? app.records.get('class_sections', sectionId) : null;
  if (!section || section.deleted) return null;
  const classId = idOf(section.data.class);
  const cls = classId ? app.records.get('classes', classId) : null;
  const parts = [cls?.data.name, section.data.section].filter((x) => typeof x === 'string' && x);
  return parts.length ? parts.join(' ') : null;
}

const byPeriod = (a: FixedLesson, b: FixedLesson) =>
  (Number.isFinite(a.period) ? a.period : 0) - (Number.isFinite(b.period) ? b.period : 0);

/** One scheduled slot of the week, with its references left for the answer to resolve. */
function slotOf(app: App, lesson: TeacherLesson): RecordData {
  return {
    timetable: lesson.timetable,
    className: sectionLabel(app, lesson.classId),
    day: lesson.day,
    period: Number.isFinite(lesson.period) ? lesson.period : null,
    event: lesson.event || null,
    timeStart: lesson.timeStart || null,
    timeEnd: lesson.timeEnd || null,
    durationHours: Math.round(lessonHours(lesson) * 100) / 100,
    classSection: lesson.classId || null,
    subject: lesson.subjectId || null,
    facility: lesson.facilityId || null,
    currentWeekTopic: null,
  };
}

/**
 * The teacher's week: Monday to Friday in order (then any other day a lesson names), each with
 * its lessons by period.
 */
export function teacherWeek(app: App, school: string, teacher: StoredRecord, term: string | null) {
  const lessons = approvedLessons(app, school, teacher.id);
  const days = [...SCHOOL_WEEK];
  for (const l of lessons) if (!days.includes(l.day)) days.push(l.day);
  return {
    teacher: teacher.id,
    term,
    totalPeriods: lessons.length,
    days: days.map((day) => ({
      day,
      periods: lessons
        .filter((l) => l.day === day)
        .sort(byPeriod)
        .map((l) => slotOf(app, l)),
    })),
  };
}

/** Each teaching teacher's periods and hours, the busiest first. */
export function schoolWorkload(app: App, school: string) {
  const perTeacher = new Map<string, TeacherLesson[]>();
  for (const lesson of approvedLessons(app, school)) {
    const list = perTeacher.get(lesson.teacher) ?? [];
    list.push(lesson);
    perTeacher.set(lesson.teacher, list);
  }
  return [...perTeacher]
    .map(([teacher, lessons]) => ({ teacher, ...lessonLoad(lessons) }))
    .sort((a, b) => b.totalPeriods - a.totalPeriods || b.totalHours - a.totalHours);
}
