import { useAppSelector } from '../store/hooks';
import { useLoadFromDB } from '../data/useLoadFromDB';
import { resolveGradeSystem, type GradeScale } from '@tvh/common/grades/gradeScale';

type Loose = Record<string, unknown> | null | undefined;

const scaleOf = (school: Loose): unknown =>
  ((school?.reportPreferences ?? null) as Loose)?.gradeSystem;

const nonEmptyList = (v: unknown): boolean => Array.isArray(v) && v.length > 0;

/**
 * The signed-in school's grade scale: the school in the application store first, else the one
 * school record of the local store (a teacher's device has no school in the application store).
 * `settled` is false while that record is still being read and the standard scale stands in.
 */
export function useGradeSystemRead(): { scale: GradeScale; settled: boolean } {
  const fromStore = useAppSelector((state) => scaleOf(state.school.school as Loose));
  const needLocal = !nonEmptyList(fromStore);
  const local = useLoadFromDB({ store: 'schools', pageSize: 1, enabled: needLocal });
  return {
    scale: resolveGradeSystem(needLocal ? scaleOf(local.items[0]) : fromStore),
    settled: !needLocal || local.firstReadDone,
  };
}

export function useGradeSystem(): GradeScale {
  return useGradeSystemRead().scale;
}
