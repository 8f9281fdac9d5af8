// Which of a set's grades the list shows, and in what order.
import { displayName } from '@tvh/common/naming/personName';
import type { GradeRecord } from './gradeTypes';

export type SortKey = 'sn' | 'studentId' | 'name' | 'attempts' | 'total' | 'percentage';
export interface SortOrder {
  key: SortKey;
  ascending: boolean;
}

export const SORT_LABELS: Record<SortKey, string> = {
  sn: 'S/N',
  studentId: 'Student ID',
  name: 'Name',
  attempts: 'Attempts',
  total: 'Total',
  percentage: 'Percentage',
};

/** Choosing the current key again flips it; another key starts ascending. */
export const nextSort = (current: SortOrder, key: SortKey): SortOrder =>
  current.key === key ? { key, ascending: !current.ascending } : { key, ascending: true };

const lower = (v: unknown) => (typeof v === 'string' ? v.toLowerCase() : '');

/** The search matches the student's names, number or the subject, in any case. */
export function matchesGradeSearch(grade: GradeRecord, search: string): boolean {
  const text = search.trim().toLowerCase();
  if (!text) return true;
  const s = grade.student ?? {};
  return [s.firstName, s.lastName, s.studentId, grade.subject?.name].some((v) =>
    lower(v).includes(text),
  );
}

function sortValue(grade: GradeRecord, key: SortKey, totalPoints: number): string | number {
  switch (key) {
    case 'sn':
      return String(grade.createdAt ?? '');
    case 'studentId':
      return String(grade.student?.studentId ?? '');
    case 'name':
      return displayName(grade.student ?? {});
    case 'attempts':
      return grade.attempts ?? 1;
    case 'total':
      return ((grade.percentage ?? 0) / 100) * totalPoints;
    case 'percentage':
      return grade.percentage ?? 0;
  }
}

/** The grades shown: those the search and the chosen status keep, in the chosen order. */
export function visibleGrades(
  grades: readonly GradeRecord[],
  {
    search,
    status,
    order,
    totalPoints,
  }: {
    search: string;
    status: string;
    order: SortOrder;
    totalPoints: number;
  },
): GradeRecord[] {
  const kept = grades.filter(
    (g) => matchesGradeSearch(g, search) && (!status || g.reviewStatus === status),
  );
  const dir = order.ascending ? 1 : -1;
  return kept.sort((a, b) => {
    const x = sortValue(a, order.key, totalPoints);
    const y = sortValue(b, order.key, totalPoints);
    const c =
      typeof x === 'number' && typeof y === 'number' ? x - y : String(x).localeCompare(String(y));
    return c * dir;
  });
}
