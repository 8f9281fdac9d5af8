import type { RequestCtx } from '../../appTypes.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import type { App } from '../../appTypes.js';
import {
  enforce,
  refuseInput,
  refuseMissing,
  type Refusal,
  type WriteAttempt,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { writes } from '../../rules/fieldChanges.js';
import { schoolRecord } from '../../rules/references.js';
import { trimmedText } from '../platform/input.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import {
  commitRemove,
  listInParent,
  unlistFromParent,
  WriteCall,
  type StoreWrite,
} from '../../rules/storeWrite.js';

// Sections of a class and their class teachers, as the administrator's Classes page changes
// them. The section's `class` and `classTeacher`, a teacher's `class` and the class's
// `sections` refer to each other; every change keeps all of them in step.

type Input = Record<string, unknown>;

const MAX_SECTION = 20;

/**
 * A section's name: given and short. Its name in its class is the store's unique key, compared
 * as the shape says on every path.
 */
function nameProblem(attempt: WriteAttempt): Refusal | null {
  const name = trimmedText(attempt.change?.section);
  if (!name) return refuseInput('Enter a section name.');
  if (name.length > MAX_SECTION)
    return refuseInput(`A section name can be at most ${MAX_SECTION} characters.`);
  return null;
}

/** Why a section cannot go: its students, or the records kept under it. */
function removalProblem(app: App, school: string, section: string): Refusal | null {
  const records = app.records;
  const before = records.get('class_sections', section);
  const hasStudents =
    idList(before?.data.students).some((id) => {
      const s = records.get('students', id);
      return !!s && !s.deleted;
    }) || records.list('students', { school }).some((s) => inSection(s.data, section));
  if (hasStudents)
    return refuseInput('This section still has students. Move them to another section first.');
  const hasRecords = RECORD_STORES.some((store) =>
    records.list(store, { school }).some((r) => inSection(r.data, section)),
  );
  return hasRecords
    ? refuseInput(
        'This section has attendance, reports or assignments, so it is kept for its records.',
      )
    : null;
}

/**
 * A class section: of a class of the school, named uniquely within it, led by a teacher of the
 * school (or by none); it is removed only once no student or record is kept under it.
 */
export const classSectionWriteRule: WriteRule = (attempt) => {
  const { app, claims, action, id, change } = attempt;
  if (action === 'delete') return id ? removalProblem(app, claims.school, id) : null;
  const creating = action === 'create';
  if (
    (creating || writes(attempt, 'class')) &&
    !schoolRecord(app, claims.school, 'classes', change?.class)
  )
    return refuseMissing('Class not found.');
  if (creating || writes(attempt, 'section')) {
    const problem = nameProblem(attempt);
    if (problem) return problem;
  }
  const teacher = change?.classTeacher;
  if (
    writes(attempt, 'classTeacher') &&
    idOf(teacher) &&
    !schoolRecord(app, claims.school, 'teachers', teacher)
  )
    return refuseMissing('Teacher not found.');
  return null;
};

const idList = (v: unknown): string[] =>
  (Array.isArray(v) ? v : []).map(idOf).filter((x): x is string => !!x);

function createClassSection(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  enforce(
    classSectionWriteRule,
    writeAttempt(ctx.app, claims, 'class_sections', 'create', null, {
      class: idOf(input.class),
      section: (input.section ?? null) as Json,
    }),
  );
  const cls = ownRecord(ctx, claims.school, 'classes', idOf(input.class), 'Class');
  const name = trimmedText(input.section);
  const writer = ctx.app.writer;
  const section = writer.create('class_sections', claims.school, {
    class: cls.id,
    section: name,
    department: null,
    classTeacher: null,
    students: [],
    teachers: [],
  });
  writer.update(cls, { sections: [...idList(cls.data.sections), section.id] });
  writer.notify(claims.school, ['classes', 'class_sections']);
  return section.data;
}

function updateClassSection(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const section = ownRecord(ctx, claims.school, 'class_sections', input.id, 'Section');
  // A rename to the same name is still a rename the form asked for: its name is checked.
  enforce(classSectionWriteRule, {
    ...writeAttempt(ctx.app, claims, 'class_sections', 'update', section, {
      section: (input.section ?? null) as Json,
    }),
    checkEverySent: true,
  });
  const name = trimmedText(input.section);
  const saved = ctx.app.writer.update(section, { section: name });
  ctx.app.writer.notify(claims.school, ['classes', 'class_sections']);
  return saved.data;
}

/** Records that tie a section down: while any is live the section stays. */
const RECORD_STORES = ['attendance', 'weekly_reports', 'assignments', 'daily_reports'];

function inSection(rec: RecordData, sectionId: string): boolean {
  return [rec.class, rec.classSection, rec.classId, rec.classSectionId].some(
    (v) => idOf(v) === sectionId,
  );
}

function deleteClassSection(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const section = ownRecord(ctx, claims.school, 'class_sections', args.id, 'Section');
  // The form reads a kept section as an answer, not an error.
  const kept = classSectionWriteRule(
    writeAttempt(ctx.app, claims, 'class_sections', 'delete', section, null),
  );
  if (kept) return { success: false, message: kept.message, id: section.id };
  commitRemove(new WriteCall(ctx.app, claims, 'class_sections'), classSectionStoreWrite, section);
  ctx.app.writer.notify(claims.school, ['classes', 'class_sections', 'teachers', 'timetables']);
  return { success: true, message: 'Section removed.', id: section.id };
}

function setClassTeacher(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const section = ownRecord(ctx, claims.school, 'class_sections', args.classSection, 'Section');
  const teacherId = idOf(args.teacher);
  const teacher = teacherId
    ? ownRecord(ctx, claims.school, 'teachers', teacherId, 'Teacher')
    : null;
  const writer = ctx.app.writer;
  const records = ctx.app.records;
  const previous = idOf(section.data.classTeacher);
  if (previous && previous !== teacherId) {
    const old = records.get('teachers', previous);
    if (old && !old.deleted && idOf(old.data.class ?? old.data.classSectionId) === section.id)
      writer.update(old, { class: null, classSectionId: null });
  }
  if (teacher) {
    // A teacher leads one section: the section they led before loses them.
    for (const other of records.list('class_sections', { school: claims.school }))
      if (other.id !== section.id && idOf(other.data.classTeacher) === teacher.id)
        writer.update(other, { classTeacher: null });
    writer.update(teacher, { class: section.id, classSectionId: section.id });
  }
  const saved = writer.update(section, { classTeacher: (teacher?.id ?? null) as Json });
  writer.notify(claims.school, ['class_sections', 'classes', 'teachers']);
  return saved.data;
}

export const classSectionFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    createClassSection: { type: 'ClassSection', resolve: createClassSection },
    updateClassSection: { type: 'ClassSection', resolve: updateClassSection },
    deleteClassSection: { type: 'DeleteResult', resolve: deleteClassSection },
    setClassTeacher: { type: 'ClassSection', resolve: setClassTeacher },
  },
};

/** Where a section is listed: its class's `sections`. */
const classOf = (section: StoredRecord) => ({
  store: 'classes',
  ref: section.data.class,
  field: 'sections',
});

/**
 * Every write of a class section: a new section is listed in its class; its delete takes the
 * section's timetables, and its class and its class teacher no longer name it.
 */
export const classSectionStoreWrite: StoreWrite = {
  rule: (attempt) => classSectionWriteRule(attempt),
  afterSave(call, section, before) {
    if (!before) listInParent(call, classOf(section), section.id);
  },
  remove(call, section) {
    const { records, writer } = call.app;
    const school = call.school;
    for (const timetable of records.list('timetables', { school }))
      if (inSection(timetable.data, section.id)) writer.remove(timetable);
    for (const teacher of records.list('teachers', { school }))
      if (
        idOf(teacher.data.class) === section.id ||
        idOf(teacher.data.classSectionId) === section.id
      )
        writer.update(teacher, { class: null, classSectionId: null });
    unlistFromParent(call, classOf(section), section.id);
    writer.remove(section);
    for (const store of ['teachers', 'timetables']) call.touched.add(store);
  },
};
