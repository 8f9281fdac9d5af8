// A teacher's `subjects` entries ({id, subject {id, name}, classes}) and `noOfSubjects`, which the
// lesson pages and the teacher's dashboard read from the teacher's own record, follow the
// school's subject assignments: every write of an assignment (an operation, a push, a removal
// from the staff, a deleted subject) and every renamed or deleted subject brings the teachers
// concerned in step, so the assignments stay the one source of truth for what is assigned.
//
// An entry the record carries without an assignment behind it (one written with the teacher, or
// kept from before) stays while its subject lives: its classes may name class sections, which
// the teacher's class reach reads, and an assignment holds only class levels. An entry in the
// assignments' own form (class levels only) for a subject an assignment now covers is that
// assignment's, and gives way to it.
import type { App } from '../../appTypes.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { sameValue } from '../../rules/fieldChanges.js';
import { refIn } from '../../rules/references.js';

type Entry = RecordData;

const isLevel = (v: unknown) => typeof v === 'number' && Number.isInteger(v) && v >= 0;

const levelsOf = (v: unknown): number[] =>
  Array.isArray(v) ? v.map(Number).filter((n) => Number.isInteger(n) && n >= 0) : [];

const entriesOf = (teacher: StoredRecord): Entry[] =>
  Array.isArray(teacher.data.subjects)
    ? teacher.data.subjects.filter((e): e is Entry => !!e && typeof e === 'object')
    : [];

const subjectOfEntry = (entry: Entry) => refIn(entry, 'subject', 'subjectId');

/** An entry whose classes are class levels only: the form an assignment gives. */
const inLevels = (entry: Entry) =>
  !Array.isArray(entry.classes) || entry.classes.every((c) => isLevel(c));

function liveSubject(app: App, school: string, id: string | null): StoredRecord | null {
  const rec = id ? app.records.get('subjects', id) : null;
  return rec && !rec.deleted && rec.school === school ? rec : null;
}

function liveAssignmentsOf(app: App, school: string, teacherId: string): StoredRecord[] {
  return app.records
    .list('subject_assignments', { school })
    .filter((a) => !a.deleted && refIn(a.data, 'teacher', 'teacherId') === teacherId);
}

/** Whether the entry was written from an assignment (it carries the assignment's id). */
function fromAssignment(app: App, entry: Entry): boolean {
  return typeof entry.id === 'string' && !!app.records.get('subject_assignments', entry.id);
}

/** The teacher's entries as the assignments and the still-valid carried entries give them. */
function entriesFor(app: App, teacher: StoredRecord, assignments: StoredRecord[]): Entry[] {
  const school = teacher.school ?? '';
  const earlier = entriesOf(teacher);
  const nameOf = (id: string) => {
    const subject = liveSubject(app, school, id);
    if (subject) return String(subject.data.name ?? '');
    const held = earlier.find((e) => subjectOfEntry(e) === id)?.subject as RecordData | undefined;
    return typeof held?.name === 'string' ? held.name : '';
  };
  const assigned = assignments.flatMap((a): Entry[] => {
    const id = refIn(a.data, 'subject', 'subjectId');
    if (!id) return [];
    return [{ id: a.id, subject: { id, name: nameOf(id) }, classes: levelsOf(a.data.classes) }];
  });
  const covered = new Set(assigned.map(subjectOfEntry));
  const carried = earlier.flatMap((entry): Entry[] => {
    if (fromAssignment(app, entry)) return [];
    const id = subjectOfEntry(entry);
    const subject = liveSubject(app, school, id);
    if (!id || !subject) return [];
    if (covered.has(id) && inLevels(entry)) return [];
    // A carried entry that names its subject whole shows the subject's current name.
    const named = entry.subject && typeof entry.subject === 'object';
    return [named ? { ...entry, subject: { id, name: String(subject.data.name ?? '') } } : entry];
  });
  return [...assigned, ...carried];
}

/**
 * How many subjects a teacher's entries name, each subject once: the one count of "subjects
 * taught" the stored record, its derived field and the detail read all give.
 */
export function subjectCountOf(subjects: unknown): number {
  const entries = Array.isArray(subjects)
    ? subjects.filter((e): e is Entry => !!e && typeof e === 'object')
    : [];
  return new Set(entries.map(subjectOfEntry).filter(Boolean)).size;
}

/** Writes the teacher's entries and count when they differ from what the assignments give. */
export function keepTeacherSubjects(app: App, teacherId: string | null): void {
  if (!teacherId) return;
  const teacher = app.records.get('teachers', teacherId);
  if (!teacher || teacher.deleted || !teacher.school) return;
  const subjects = entriesFor(app, teacher, liveAssignmentsOf(app, teacher.school, teacher.id));
  const count = subjectCountOf(subjects);
  if (sameValue(teacher.data.subjects ?? [], subjects) && teacher.data.noOfSubjects === count)
    return;
  app.writer.update(teacher, { subjects: subjects as Json, noOfSubjects: count });
  app.writer.notify(teacher.school, ['teachers']);
}

/**
 * Brings a school's teachers (every school's when `school` is null) in step once, as a server
 * holding records from before starts: an entry in the assignments' form with no assignment
 * behind it becomes one, so the administrator sees and manages what the teacher was given; then
 * each teacher's entries are written from the assignments.
 */
export function bringTeacherSubjectsInStep(app: App, school: string | null): void {
  for (const teacher of app.records.list('teachers', { school })) {
    if (teacher.deleted || !teacher.school) continue;
    const held = new Set(
      liveAssignmentsOf(app, teacher.school, teacher.id).map((a) =>
        refIn(a.data, 'subject', 'subjectId'),
      ),
    );
    for (const entry of entriesOf(teacher)) {
      const subject = subjectOfEntry(entry);
      if (fromAssignment(app, entry) || !inLevels(entry)) continue;
      if (!liveSubject(app, teacher.school, subject) || held.has(subject)) continue;
      held.add(subject);
      app.writer.create('subject_assignments', teacher.school, {
        subject,
        teacher: teacher.id,
        classes: levelsOf(entry.classes),
      });
    }
    keepTeacherSubjects(app, teacher.id);
  }
}

function teachersNaming(app: App, subject: StoredRecord): Set<string | null> {
  const school = subject.school ?? '';
  const teachers = new Set<string | null>();
  for (const a of app.records.list('subject_assignments', { school }))
    if (refIn(a.data, 'subject', 'subjectId') === subject.id)
      teachers.add(refIn(a.data, 'teacher', 'teacherId'));
  for (const t of app.records.list('teachers', { school }))
    if (entriesOf(t).some((e) => subjectOfEntry(e) === subject.id)) teachers.add(t.id);
  return teachers;
}

/** Keeps teachers in step with every later write of an assignment or of a subject. */
export function followSubjectAssignments(app: App): void {
  app.writer.onWrite((saved, before) => {
    if (saved.store === 'subject_assignments') {
      const teachers = new Set([
        refIn(saved.data, 'teacher', 'teacherId'),
        before ? refIn(before.data, 'teacher', 'teacherId') : null,
      ]);
      for (const teacher of teachers) keepTeacherSubjects(app, teacher);
    } else if (
      saved.store === 'teachers' &&
      !saved.deleted &&
      saved.data.noOfSubjects !== subjectCountOf(saved.data.subjects)
    ) {
      // A teacher written with entries of its own (the staff form, a push) gets their count.
      const teacher = app.records.get('teachers', saved.id) ?? saved;
      app.writer.update(teacher, { noOfSubjects: subjectCountOf(teacher.data.subjects) });
    } else if (
      saved.store === 'subjects' &&
      before &&
      (before.data.name !== saved.data.name || saved.deleted !== before.deleted)
    ) {
      for (const teacher of teachersNaming(app, saved)) keepTeacherSubjects(app, teacher);
    }
  });
}
