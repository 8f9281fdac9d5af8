import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import { forbidden } from '../graphql/errors.js';
import type { RecordData } from '../records.js';
import { hasOwner, NOT_YOURS, ownedBy, OWN_RECORDS_ONLY } from './ownership.js';
import { coAuthoredSchemes } from '../ops/lessons/schemeRecords.js';
import { registerRefusal } from '../ops/attendance/registerKeepers.js';
import { refId as idOf, teacherReach } from './teacherReach.js';

// The same list the page's local database keeps (one source for both peers).
import { TEACHER_SCOPED_STORES } from '@tvh/common/stores/teacherScope';

export { TEACHER_SCOPED_STORES };

export type Scope = (record: RecordData) => boolean;

const everything: Scope = () => true;

export const OUT_OF_SCOPE = 'This record is outside your classes.';

/** Which records of a store the caller may see. */
export function scopeFor(app: App, claims: TokenClaims, store: string): Scope {
  if (claims.role === 'admin') return everything;
  const me = claims.sub;
  if (store === 'teachers') return (r) => r.id === me;
  if (store === 'notifications') return (r) => r.recipient === me;
  // A teacher keeps their own attendance days, not their colleagues'.
  if (store === 'staff_attendance') return (r) => idOf(r.staff) === me;
  if (OWN_RECORDS_ONLY.includes(store)) return (r) => ownedBy(store, r, me);
  // A teacher keeps the weeks of the schemes they write with their colleagues.
  if (store === 'scheme_of_work_weeks') {
    const mine = coAuthoredSchemes(app, claims.school, me);
    return (r) => mine.has(String(r.schemeOfWorkId ?? ''));
  }
  if (!TEACHER_SCOPED_STORES.includes(store)) return everything;
  const reach = teacherReach(app, claims);
  if (store === 'students') return reach.inClass;
  const students = reach.studentIds();
  return (r) =>
    reach.inClass(r) ||
    students.has(idOf(r.student) ?? idOf(r.studentId) ?? '') ||
    idOf(r.teacher) === me ||
    idOf(r.teacherId) === me;
}

/** Every student and class the record names (a student's own record names only its class). */
function placesOf(store: string, r: RecordData) {
  const students = store === 'students' ? [] : [r.student, r.studentId];
  return {
    students: students.map(idOf).filter((id): id is string => id !== null),
    classes: [r.class, r.classSection, r.classId, r.classSectionId]
      .map(idOf)
      .filter((id): id is string => id !== null),
  };
}

export type WriteCheck = (record: RecordData) => string | null;

/**
 * Why the caller may not write a record of the store (as it is stored, and as it would be
 * saved); null when they may. A teacher writes what their pulls show, and of that only their
 * own records where records have an owner, and only records whose every named student and class
 * is theirs: a record cannot be carried into another class. The operations, the pushes and the
 * live channels all ask here.
 */
export function writeCheckFor(app: App, claims: TokenClaims, store: string): WriteCheck {
  if (claims.role === 'admin') return () => null;
  // A day's mark belongs to its class's register, kept by the people the register names (its
  // class teacher, the attendance monitors), not by everyone who teaches the class a subject.
  if (store === 'attendance') return (record) => registerRefusal(app, claims, record);
  const sees = scopeFor(app, claims, store);
  const scoped = TEACHER_SCOPED_STORES.includes(store);
  const reach = scoped ? teacherReach(app, claims) : null;
  return (record) => {
    if (hasOwner(store) && !ownedBy(store, record, claims.sub)) return NOT_YOURS;
    if (!sees(record)) return OUT_OF_SCOPE;
    if (reach) {
      const { students, classes } = placesOf(store, record);
      const known = reach.studentIds();
      if (!students.every((id) => known.has(id)) || !classes.every((id) => reach.classes.has(id)))
        return OUT_OF_SCOPE;
    }
    return null;
  };
}

/** Refuses the write of a record the caller may not write. */
export function requireWritable(
  app: App,
  claims: TokenClaims,
  store: string,
  record: RecordData,
): void {
  const refusal = writeCheckFor(app, claims, store)(record);
  if (refusal) throw forbidden(refusal);
}

/** Refuses a read of a record the caller's pulls would not show. */
export function requireVisible(
  app: App,
  claims: TokenClaims,
  store: string,
  record: RecordData,
): void {
  if (!scopeFor(app, claims, store)(record)) throw forbidden(OUT_OF_SCOPE);
}

/** Whether the caller may follow a class section's day: an administrator, or its teachers. */
export function sectionInScope(app: App, claims: TokenClaims, section: string): boolean {
  if (claims.role === 'admin') return true;
  if (claims.role !== 'teacher') return false;
  return teacherReach(app, claims).classes.has(section);
}
