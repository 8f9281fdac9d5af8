// The school's active classes with their sections, from the local store; the classes are
// fetched once when the store is still empty.
import { useMemo } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { isActiveClass } from '@tvh/common/school/isActiveClass';
import { titleCase } from '@tvh/common/naming/textCase';
import { useFetchWhenEmpty } from './useFetchWhenEmpty';
import type { FilterClass } from '../components/StudentFilterDialog';

type Row = Record<string, unknown>;

const byLevel = (a: Row, b: Row) => Number(a.classNum ?? 0) - Number(b.classNum ?? 0);

export interface ClassOption extends FilterClass {
  status: string;
  classNum: number | null;
}

export function useActiveClasses(schoolId: string | null, { includeRetired = false } = {}) {
  const list = useLoadFromDB({ store: 'classes_with_sections', pageSize: 500 });
  useFetchWhenEmpty('classes', { school: schoolId }, list, { enabled: !!schoolId });
  const classes = useMemo<ClassOption[]>(
    () =>
      [...list.items]
        .filter((c) => includeRetired || isActiveClass(c))
        .sort(byLevel)
        .map((c) => ({
          id: String(c.id),
          name: titleCase(c.name, true),
          status: String(c.status ?? 'ACTIVE'),
          classNum: c.classNum === null || c.classNum === undefined ? null : Number(c.classNum),
          sections: (Array.isArray(c.sections) ? (c.sections as Row[]) : [])
            .map((s) => ({ id: String(s.id), section: String(s.section ?? '') }))
            .sort((a, b) => a.section.localeCompare(b.section)),
        })),
    [list.items, includeRetired],
  );
  return { classes, loading: list.loading };
}
