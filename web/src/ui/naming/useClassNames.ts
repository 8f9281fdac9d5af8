import { useAppSelector } from '../store/hooks';
import { schoolIdOfStaff } from '../kit/useSchoolId';
import { useLoadFromDB } from '../data/useLoadFromDB';
import { classNameOf } from '@tvh/common/naming/classNameOf';

interface EducationSystem {
  classes?: unknown;
  categories?: unknown;
}

const NONE: never[] = [];

/** The signed-in school's class names and categories, from the local school record. */
export function useClassNames(): { classNames: string[]; categories: unknown[] } {
  const schoolId = useAppSelector(
    (state) =>
      (typeof state.school.school.id === 'string' ? state.school.school.id : null) ??
      schoolIdOfStaff(state.teacher.teacher),
  );
  const { items } = useLoadFromDB({
    store: 'schools',
    id: schoolId,
    enabled: !!schoolId,
  });
  const system = (items[0]?.educationSystem ?? null) as EducationSystem | null;
  return {
    classNames: Array.isArray(system?.classes) ? (system.classes as string[]) : NONE,
    categories: Array.isArray(system?.categories) ? system.categories : NONE,
  };
}

export function useClassName(level: unknown): string {
  return classNameOf(level, useClassNames().classNames);
}
