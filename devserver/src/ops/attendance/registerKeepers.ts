import type { App } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { afterWrite, readerCtx, refuseForbidden, type WriteRule } from '../../rules/writeRule.js';
import { refId } from '../../sync/teacherReach.js';
import { holdsPermission } from '../staff/staffPermission.js';
import { isGraduatedSection } from '../setup/graduatedClasses.js';

// Who keeps a class section's daily register: the administrator, the section's class teacher,
// and the school's attendance monitors (the staff holding MONITOR_ATTENDANCE, on their record or
// by a duty running today), who follow up registers not taken. Teaching a subject in a class
// reads its students but keeps no register. A graduated class's register is closed to all but
// the administrator. Every path of a register write (the register's operations and a pushed
// mark) asks here, through the attendance store's write rule.

export const NOT_YOUR_REGISTER = "Only the class's class teacher can take its register.";
export const STUDENT_NOT_IN_CLASS = 'This student is not in that class.';
export const GRADUATED_REGISTER = 'This class has graduated: its register is closed.';

/** The class section a mark is kept under: the one it names, else its student's class. */
export function markSectionOf(app: App, mark: RecordData): string | null {
  const named = [mark.class, mark.classSection, mark.classId, mark.classSectionId]
    .map(refId)
    .find((id) => id !== null);
  if (named) return named;
  const student = refId(mark.student) ?? refId(mark.studentId);
  return student ? refId(app.records.get('students', student)?.data.class) : null;
}

/** The section's class teacher: as the section names them, else as a teacher's record does. */
function isClassTeacherOf(app: App, section: StoredRecord, teacher: string): boolean {
  const named = refId(section.data.classTeacher) ?? refId(section.data.classTeacherId);
  if (named) return named === teacher;
  const own = app.records.get('teachers', teacher)?.data ?? {};
  return [own.classSectionId, own.classSection, own.class].some((v) => refId(v) === section.id);
}

const isMonitor = (app: App, claims: TokenClaims) =>
  holdsPermission(readerCtx(app), claims, ['MONITOR_ATTENDANCE']);

/** Why the caller may not write this mark of a register; null when they may. */
export function registerRefusal(app: App, claims: TokenClaims, mark: RecordData): string | null {
  if (claims.role === 'admin') return null;
  const sectionId = markSectionOf(app, mark);
  const section = sectionId ? app.records.get('class_sections', sectionId) : null;
  if (!section || section.deleted || section.school !== claims.school) return NOT_YOUR_REGISTER;
  const studentId = refId(mark.student) ?? refId(mark.studentId);
  const student = studentId ? app.records.get('students', studentId) : null;
  if (student && refId(student.data.class) !== section.id) return STUDENT_NOT_IN_CLASS;
  if (isGraduatedSection(app, section)) return GRADUATED_REGISTER;
  if (claims.role === 'teacher' && isClassTeacherOf(app, section, claims.sub)) return null;
  return isMonitor(app, claims) ? null : NOT_YOUR_REGISTER;
}

/**
 * The register part of the attendance store's write rule: the mark as stored (an update or a
 * delete) and as it will be must both be the caller's to keep, so a mark cannot be carried
 * out of or into a register that is not theirs.
 */
export const registerWriteRule: WriteRule = (attempt) => {
  const marks = [attempt.before, attempt.change ? afterWrite(attempt) : null];
  for (const mark of marks) {
    const why = mark && registerRefusal(attempt.app, attempt.claims, mark);
    if (why) return refuseForbidden(why);
  }
  return null;
};
