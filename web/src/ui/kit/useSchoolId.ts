import { useAppSelector } from '../store/hooks';

export type SignedInRole = 'admin' | 'teacher' | 'non-teaching-staff';

type Loose = Record<string, unknown> | null | undefined;

const idText = (v: unknown): string | null =>
  typeof v === 'string' && v !== '' ? v : typeof v === 'number' ? String(v) : null;

/** The school id of a staff record: its `schoolId`, else `school.id`, else `school`. */
export function schoolIdOfStaff(record: Loose): string | null {
  if (!record) return null;
  const school = record.school as Loose | string;
  return (
    idText(record.schoolId) ??
    (school && typeof school === 'object' ? idText(school.id) : null) ??
    idText(school)
  );
}

/** The school id of the signed-in user, by role; null when none is known. */
export function useSchoolId(role: SignedInRole): string | null {
  return useAppSelector((state) => {
    if (role === 'admin') return idText((state.school.school as Loose)?.id);
    const own =
      role === 'teacher' ? state.teacher.teacher : state.nonTeachingStaff.nonTeachingStaff;
    return schoolIdOfStaff(own as Loose);
  });
}
