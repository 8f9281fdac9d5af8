import { staffDisplayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';

// The sections a teacher can be made class teacher of, as the edit page offers them.

export interface SectionRow {
  id?: unknown;
  section?: unknown;
  classStatus?: unknown;
  classTeacherId?: unknown;
  classTeacher?: {
    id?: unknown;
    title?: unknown;
    firstName?: unknown;
    lastName?: unknown;
    sex?: unknown;
  } | null;
  class?: { name?: unknown; classNum?: unknown; status?: unknown } | null;
}

export const teacherOf = (s: SectionRow): string | null => {
  const id = s.classTeacherId ?? s.classTeacher?.id;
  return id ? String(id) : null;
};

export const sectionLabel = (s: SectionRow): string =>
  `${titleCase(s.class?.name ?? '', true)} ${String(s.section ?? '')}`.trim();

const retired = (s: SectionRow) => s.classStatus === 'RETIRED' || s.class?.status === 'RETIRED';

export interface SectionChoice {
  id: string;
  label: string;
  /** The display name of another teacher who holds it now. */
  heldBy: string | null;
}

/** Sections of active classes plus the current one, by class number and then section. */
export function classTeacherChoices(sections: SectionRow[], teacherId: string) {
  const current = sections.find((s) => teacherOf(s) === teacherId) ?? null;
  const choices: SectionChoice[] = sections
    .filter((s) => !retired(s) || s === current)
    .sort(
      (a, b) =>
        (Number(a.class?.classNum ?? 0) || 0) - (Number(b.class?.classNum ?? 0) || 0) ||
        String(a.section ?? '').localeCompare(String(b.section ?? '')),
    )
    .map((s) => {
      const holder = teacherOf(s);
      const heldBy = holder && holder !== teacherId ? staffDisplayName(s.classTeacher ?? {}) : null;
      return { id: String(s.id), label: sectionLabel(s), heldBy };
    });
  return { current: current ? String(current.id) : '', choices };
}
