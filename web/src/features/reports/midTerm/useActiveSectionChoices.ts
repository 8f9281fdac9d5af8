// The class sections of the school's active classes as choices, "<class name> <section>": the
// reports and their generators name a class section, never a whole class.
import { useMemo } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { titleCase } from '@tvh/common/naming/textCase';
import { looseJson, textOf } from '../weekly/weeklyReportRecord';

const SECTION_LIMIT = 500;

export function useActiveSectionChoices(): (readonly [string, string])[] {
  const sections = useLoadFromDB({
    store: 'class_sections_with_details',
    pageSize: SECTION_LIMIT,
    filters: { classStatus: 'ACTIVE' },
  });
  return useMemo(
    () =>
      sections.items
        .map((s) => {
          const cls = (looseJson(s.class) ?? {}) as Record<string, unknown>;
          const name = textOf(cls.name) ? titleCase(textOf(cls.name), true) : 'Class';
          return [textOf(s.id), [name, textOf(s.section)].filter(Boolean).join(' ')] as const;
        })
        .filter(([id]) => id)
        .sort((a, b) => a[1].localeCompare(b[1], undefined, { numeric: true })),
    [sections.items],
  );
}
