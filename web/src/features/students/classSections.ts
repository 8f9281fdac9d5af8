// The Classes page's arrangement of classes, sections and class teachers.
import { isActiveClass } from '@tvh/common/school/isActiveClass';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';

type Row = Record<string, unknown>;

export interface SectionEntry {
  id: string;
  classId: string;
  section: string;
  studentCount: number;
  classTeacherId: string | null;
  classTeacherName: string | null;
}

export interface ClassEntry {
  id: string;
  name: string;
  category: string;
  retired: boolean;
  classNum: number;
  sections: SectionEntry[];
}

export interface TeacherOption {
  id: string;
  name: string;
}

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));

/** A class's name as the page shows it: words capitalised, short codes ("jss1") in capitals. */
export const classLabel = (name: unknown) => titleCase(text(name), true);

/**
 * `counted` gives the number of local students of a section: the section rows' own count reads
 * their student list, which the section download does not carry.
 */
export function arrangeClasses(
  classes: readonly Row[],
  sections: readonly Row[],
  counted: ReadonlyMap<string, number> = new Map(),
): ClassEntry[] {
  const byClass = new Map<string, SectionEntry[]>();
  for (const s of sections) {
    const classId = text(s.classId ?? (s.class as Row | null)?.id);
    const teacher = (s.classTeacher ?? null) as Row | null;
    const entry: SectionEntry = {
      id: text(s.id),
      classId,
      section: text(s.section),
      studentCount: Math.max(counted.get(text(s.id)) ?? 0, Number(s.studentCount ?? 0) || 0),
      classTeacherId: text(s.classTeacherId ?? teacher?.id) || null,
      classTeacherName: teacher && teacher.id ? staffDisplayName(teacher) : null,
    };
    byClass.set(classId, [...(byClass.get(classId) ?? []), entry]);
  }
  return classes
    .map((c) => ({
      id: text(c.id),
      name: classLabel(c.name),
      category: text(c.category),
      retired: !isActiveClass(c),
      classNum: Number(c.classNum ?? 0) || 0,
      sections: (byClass.get(text(c.id)) ?? []).sort((a, b) => a.section.localeCompare(b.section)),
    }))
    .sort((a, b) => Number(a.retired) - Number(b.retired) || a.classNum - b.classNum);
}

/** Students by the section they sit in. */
export function studentsPerSection(students: readonly Row[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const s of students) {
    const held = s.classId ?? s.class;
    // Records from the server keep their class section as {id}; local ones as the id.
    const section = text(held && typeof held === 'object' ? (held as Row).id : held);
    if (section) counts.set(section, (counts.get(section) ?? 0) + 1);
  }
  return counts;
}

/** Teachers who may lead a class, by shown name. */
export function classTeacherOptions(teachers: readonly Row[]): TeacherOption[] {
  return teachers
    .filter(
      (t) =>
        !t.deleted &&
        !t._deleted &&
        t.status !== 'DISAPPROVED' &&
        t.isActive !== false &&
        t.isActive !== 0,
    )
    .map((t) => ({ id: text(t.id), name: staffDisplayName(t) }))
    .sort((a, b) => a.name.localeCompare(b.name));
}

/** Teacher id → "<Class> <section>" of the section they lead. */
export function ledSections(classes: readonly ClassEntry[]): Map<string, string> {
  const led = new Map<string, string>();
  for (const c of classes)
    for (const s of c.sections)
      if (s.classTeacherId) led.set(s.classTeacherId, `${c.name} ${s.section}`);
  return led;
}

export interface SectionEdit {
  nameChanged: boolean;
  teacherChanged: boolean;
  newName: string;
}

/** What a save changes: a name only when it differs in more than case, and the teacher. */
export function sectionEdit(
  section: SectionEntry,
  name: string,
  teacherId: string | null,
): SectionEdit {
  const newName = name.trim();
  return {
    newName,
    nameChanged: !!newName && newName.toUpperCase() !== section.section.toUpperCase(),
    teacherChanged: (teacherId || null) !== (section.classTeacherId || null),
  };
}

/** "Section B: renamed to D, class teacher removed". */
export function editToast(
  oldSection: string,
  parts: { renamedTo?: string; teacherName?: string | null; teacherRemoved?: boolean },
): string {
  const said: string[] = [];
  if (parts.renamedTo) said.push(`renamed to ${parts.renamedTo}`);
  if (parts.teacherRemoved) said.push('class teacher removed');
  else if (parts.teacherName) said.push(`class teacher is now ${parts.teacherName}`);
  return `Section ${oldSection}: ${said.join(', ')}`;
}
