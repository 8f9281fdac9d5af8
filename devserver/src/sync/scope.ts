import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import type { RecordData } from '../records.js';

// The same list the page's local database keeps (one source for both peers).
import { TEACHER_SCOPED_STORES } from '../../../web/src/db/teacherScope.js';

export { TEACHER_SCOPED_STORES };

const idOf = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  if (v && typeof v === 'object' && typeof (v as { id?: unknown }).id === 'string')
    return (v as { id: string }).id;
  return null;
};

/**
 * The class sections (and classes) a teacher teaches: their own class section and the
 * classes of each of their subjects; a whole class brings its sections along.
 */
function teacherClasses(app: App, teacher: RecordData, school: string): Set<string> {
  const ids = new Set<string>();
  for (const v of [teacher.classSectionId, teacher.classSection, teacher.class]) {
    const id = idOf(v);
    if (id) ids.add(id);
  }
  for (const entry of Array.isArray(teacher.subjects) ? teacher.subjects : []) {
    const classes = entry && typeof entry === 'object' ? (entry as RecordData).classes : null;
    for (const c of Array.isArray(classes) ? classes : []) {
      const id = idOf(c);
      if (id) ids.add(id);
    }
  }
  for (const section of app.records.list('class_sections', { school })) {
    const parent = idOf(section.data.class);
    if (parent && ids.has(parent)) ids.add(section.id);
  }
  return ids;
}

export type Scope = (record: RecordData) => boolean;

const everything: Scope = () => true;

/** Which records of a store the caller may see. */
export function scopeFor(app: App, claims: TokenClaims, store: string): Scope {
  if (claims.role === 'admin') return everything;
  const me = claims.sub;
  if (store === 'teachers') return (r) => r.id === me;
  if (store === 'notifications') return (r) => r.recipient === me;
  // A teacher keeps their own attendance days, not their colleagues'.
  if (store === 'staff_attendance') return (r) => idOf(r.staff) === me;
  if (!TEACHER_SCOPED_STORES.includes(store)) return everything;
  const teacher = app.records.get('teachers', me)?.data ?? {};
  const classes = teacherClasses(app, teacher, claims.school);
  const inClass = (r: RecordData) =>
    [r.class, r.classSection, r.classId, r.classSectionId].some((v) => {
      const id = idOf(v);
      return id !== null && classes.has(id);
    });
  if (store === 'students') return inClass;
  const students = new Set(
    app.records
      .list('students', { school: claims.school })
      .filter((s) => inClass(s.data))
      .map((s) => s.id),
  );
  return (r) =>
    inClass(r) ||
    students.has(idOf(r.student) ?? idOf(r.studentId) ?? '') ||
    idOf(r.teacher) === me ||
    idOf(r.teacherId) === me;
}
