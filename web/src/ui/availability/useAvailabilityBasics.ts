// What every availability screen reads besides the availability itself: the school's periods
// and the names of classes and subjects that lesson lists show.
import { useMemo } from 'react';
import { useLoadFromDB } from '../data/useLoadFromDB';
import { constraintWeeks, type ConstraintWeek } from '@tvh/common/timeWindows/periods';
import { type LessonNames } from '@tvh/common/timeWindows/lessonsOutside';

type Plain = Record<string, unknown>;

export interface AvailabilityBasics {
  constraints: ConstraintWeek[];
  names: LessonNames;
  loading: boolean;
  /** The periods have been read at least once. */
  ready: boolean;
}

const text = (v: unknown) => (typeof v === 'string' ? v : '');

export function classSectionLabel(row: Plain): string {
  const cls = (row.class && typeof row.class === 'object' ? row.class : {}) as Plain;
  return [text(cls.name), text(row.section)].filter(Boolean).join(' ');
}

export function useAvailabilityBasics(): AvailabilityBasics {
  const periods = useLoadFromDB({ store: 'timetable_constraints', pageSize: 100 });
  const sections = useLoadFromDB({ store: 'class_sections_with_details', pageSize: 1000 });
  const subjects = useLoadFromDB({ store: 'subjects', pageSize: 1000 });
  const constraints = useMemo(() => constraintWeeks(periods.items), [periods.items]);
  const names = useMemo<LessonNames>(() => {
    const classes = new Map(sections.items.map((s) => [String(s.id), classSectionLabel(s)]));
    const subjectNames = new Map(subjects.items.map((s) => [String(s.id), text(s.name)]));
    return {
      classLabel: (id) => classes.get(id) ?? '',
      subjectName: (id) => subjectNames.get(id) ?? '',
    };
  }, [sections.items, subjects.items]);
  const ready = periods.firstReadDone;
  return { constraints, names, loading: periods.loading || !ready, ready };
}
