import type { App } from '../../appTypes.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';

// The teacher a report card names for each subject: the one who entered the score, else the
// teacher the school's subject assignments give for the subject at the report's class level.

const live = (r: StoredRecord | null | undefined, school: string): r is StoredRecord =>
  !!r && !r.deleted && r.school === school;

/** The class level of the report's class section, or null without one. */
function levelOfReport(app: App, school: string, report: RecordData): number | null {
  const section = app.records.get('class_sections', idOf(report.class) ?? '');
  if (!live(section, school)) return null;
  const cls = app.records.get('classes', idOf(section.data.class) ?? '');
  const level = Number(cls?.data.classNum);
  return live(cls, school) && Number.isInteger(level) ? level : null;
}

/** Subject id → the teacher assigned to it at the level (the earliest assignment). */
function assignedTeachers(app: App, school: string, level: number): Map<string, string> {
  const out = new Map<string, string>();
  const assignments = app.records
    .list('subject_assignments', { school })
    .filter((a) => !a.deleted)
    .sort((a, b) => String(a.data.createdAt ?? '').localeCompare(String(b.data.createdAt ?? '')));
  for (const a of assignments) {
    const subject = idOf(a.data.subject);
    const teacher = idOf(a.data.teacher);
    const levels = Array.isArray(a.data.classes) ? a.data.classes.map(Number) : [];
    if (!subject || !teacher || out.has(subject) || !levels.includes(level)) continue;
    if (live(app.records.get('teachers', teacher), school)) out.set(subject, teacher);
  }
  return out;
}

/**
 * The report's grades for the projection: an id where the grade names its teacher (or none is
 * assigned), else the grade with the assigned teacher's id, which the projection resolves.
 */
export function gradesWithTeachers(
  app: App,
  school: string,
  report: RecordData,
  gradeIds: string[],
): Json[] {
  const level = levelOfReport(app, school, report);
  if (level === null || gradeIds.length === 0) return gradeIds;
  const teachers = assignedTeachers(app, school, level);
  return gradeIds.map((id): Json => {
    const grade = app.records.get('grade_records', id);
    if (!grade || idOf(grade.data.teacher)) return id;
    const teacher = teachers.get(idOf(grade.data.subject) ?? '');
    return teacher ? { ...grade.data, id: grade.id, teacher } : id;
  });
}
