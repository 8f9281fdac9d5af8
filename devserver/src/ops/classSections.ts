import type { RequestCtx } from '../appTypes.js';
import { badInput, notFound } from '../graphql/errors.js';
import type { RootFields } from '../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../records.js';
import { requireRole } from './guard.js';

// Sections of a class and their class teachers, as the administrator's Classes page changes
// them. The section's `class` and `classTeacher`, a teacher's `class` and the class's
// `sections` refer to each other; every change keeps all of them in step.

type Input = Record<string, unknown>;

const MAX_SECTION = 20;

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

export const idOf = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  if (v && typeof v === 'object' && typeof (v as { id?: unknown }).id === 'string')
    return (v as { id: string }).id;
  return null;
};

/** A live record of the caller's school, or a not-found error. */
export function ownRecord(
  ctx: RequestCtx,
  school: string,
  store: string,
  id: unknown,
  what: string,
) {
  const rec = typeof id === 'string' && id ? ctx.app.records.get(store, id) : null;
  if (!rec || rec.deleted || rec.school !== school) throw notFound(`${what} not found.`);
  return rec;
}

function sectionName(value: unknown): string {
  const name = text(value);
  if (!name) throw badInput('Enter a section name.');
  if (name.length > MAX_SECTION)
    throw badInput(`A section name can be at most ${MAX_SECTION} characters.`);
  return name;
}

function sectionsOfClass(ctx: RequestCtx, school: string, classId: string): StoredRecord[] {
  return ctx.app.records
    .list('class_sections', { school })
    .filter((s) => idOf(s.data.class) === classId);
}

function refuseTakenName(
  ctx: RequestCtx,
  school: string,
  classId: string,
  name: string,
  self?: string,
) {
  const taken = sectionsOfClass(ctx, school, classId).some(
    (s) => s.id !== self && text(s.data.section).toUpperCase() === name.toUpperCase(),
  );
  if (taken) throw badInput(`Section ${name} already exists in this class.`);
}

const idList = (v: unknown): string[] =>
  (Array.isArray(v) ? v : []).map(idOf).filter((x): x is string => !!x);

function createClassSection(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const cls = ownRecord(ctx, claims.school, 'classes', idOf(input.class), 'Class');
  const name = sectionName(input.section);
  refuseTakenName(ctx, claims.school, cls.id, name);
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
  const name = sectionName(input.section);
  const classId = idOf(section.data.class);
  if (classId) refuseTakenName(ctx, claims.school, classId, name, section.id);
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
  const records = ctx.app.records;
  const hasStudents =
    idList(section.data.students).some((id) => {
      const s = records.get('students', id);
      return !!s && !s.deleted;
    }) ||
    records.list('students', { school: claims.school }).some((s) => inSection(s.data, section.id));
  if (hasStudents)
    return {
      success: false,
      message: 'This section still has students. Move them to another section first.',
      id: section.id,
    };
  const hasRecords = RECORD_STORES.some((store) =>
    records.list(store, { school: claims.school }).some((r) => inSection(r.data, section.id)),
  );
  if (hasRecords)
    return {
      success: false,
      message:
        'This section has attendance, reports or assignments, so it is kept for its records.',
      id: section.id,
    };
  const writer = ctx.app.writer;
  for (const timetable of records.list('timetables', { school: claims.school }))
    if (inSection(timetable.data, section.id)) writer.remove(timetable);
  for (const teacher of records.list('teachers', { school: claims.school }))
    if (idOf(teacher.data.class) === section.id || idOf(teacher.data.classSectionId) === section.id)
      writer.update(teacher, { class: null, classSectionId: null });
  const classId = idOf(section.data.class);
  const cls = classId ? records.get('classes', classId) : null;
  if (cls && !cls.deleted)
    writer.update(cls, { sections: idList(cls.data.sections).filter((id) => id !== section.id) });
  writer.remove(section);
  writer.notify(claims.school, ['classes', 'class_sections', 'teachers', 'timetables']);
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

export const classSectionFields: RootFields<RequestCtx> = {
  createClassSection: { type: 'ClassSection', resolve: createClassSection },
  updateClassSection: { type: 'ClassSection', resolve: updateClassSection },
  deleteClassSection: { type: 'DeleteClassSectionResult', resolve: deleteClassSection },
  setClassTeacher: { type: 'ClassSection', resolve: setClassTeacher },
};
