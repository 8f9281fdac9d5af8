// Column sorting of the student table: a new column sorts ascending, the same column again
// turns the order round. Names compare as shown, classes by their shown name.
import { useCallback, useState } from 'react';
import { displayName } from '@tvh/common/naming/personName';
import { attendanceRateOf, averageOf, studentClassLabel, type StudentRow } from './studentFacts';

export type StudentSortKey =
  | 'name'
  | 'sex'
  | 'class'
  | 'department'
  | 'averagePercentage'
  | 'attendanceRate';
export type SortType = 'asc' | 'desc';

function keyOf(student: StudentRow, key: StudentSortKey, classNames?: readonly string[]) {
  switch (key) {
    case 'name':
      return displayName(student).toLowerCase();
    case 'class':
      return studentClassLabel(student, classNames).toLowerCase();
    case 'averagePercentage':
      return averageOf(student);
    case 'attendanceRate':
      return attendanceRateOf(student);
    default:
      return typeof student[key] === 'string' ? (student[key] as string).toLowerCase() : '';
  }
}

function compare(a: string | number | null, b: string | number | null): number {
  if (a === b) return 0;
  // Rows without a value go last in either order of the others.
  if (a === null || a === '') return 1;
  if (b === null || b === '') return -1;
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  return String(a).localeCompare(String(b));
}

export function sortStudents<T extends StudentRow>(
  students: readonly T[],
  sort: StudentSortKey | null,
  sortType: SortType,
  classNames?: readonly string[],
): T[] {
  if (!sort) return [...students];
  const sign = sortType === 'desc' ? -1 : 1;
  return students
    .map((student) => ({ student, key: keyOf(student, sort, classNames) }))
    .sort((x, y) => {
      const blankX = x.key === null || x.key === '';
      const blankY = y.key === null || y.key === '';
      if (blankX !== blankY) return blankX ? 1 : -1;
      return sign * compare(x.key, y.key);
    })
    .map((entry) => entry.student);
}

export function useStudentSort(initial: StudentSortKey | null = null) {
  const [sort, setSort] = useState<StudentSortKey | null>(initial);
  const [sortType, setSortType] = useState<SortType>('asc');
  const changeSort = useCallback(
    (key: StudentSortKey) => {
      if (key === sort) setSortType((t) => (t === 'asc' ? 'desc' : 'asc'));
      else {
        setSort(key);
        setSortType('asc');
      }
    },
    [sort],
  );
  return { sort, sortType, setSort, changeSort };
}
