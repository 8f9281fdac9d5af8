// The student table: sortable columns, the term average coloured by the list's bands.
import type { CSSProperties } from 'react';
import { displayName } from '@tvh/common/naming/personName';
import { listBand, PERFORMANCE_COLOR as DEFAULT_COLOURS } from './performanceBand';
import { StudentAvatar, type AvatarComponent } from './StudentAvatar';
import {
  attendanceRateOf,
  averageOf,
  departmentLabel,
  sexLabel,
  studentClassLabel,
  type StudentRow,
} from './studentFacts';
import { sortStudents, type SortType, type StudentSortKey } from './studentSort';
import styles from './StudentList.module.css';

export interface StudentListProps {
  students: readonly StudentRow[];
  sort: StudentSortKey | null;
  sortType: SortType;
  setSort?: (key: StudentSortKey | null) => void;
  changeSort: (key: StudentSortKey) => void;
  Avatar?: AvatarComponent;
  PERFORMANCE_COLOR?: Readonly<Record<string, string>>;
  showClass?: boolean;
  onView?: (student: StudentRow) => void;
  classNames?: readonly string[];
}

const COLUMNS: { key: StudentSortKey; label: string; classOnly?: boolean }[] = [
  { key: 'name', label: 'Student' },
  { key: 'class', label: 'Class', classOnly: true },
  { key: 'department', label: 'Department' },
  { key: 'sex', label: 'Sex' },
  { key: 'averagePercentage', label: 'Average Performance' },
  { key: 'attendanceRate', label: 'Attendance Rate' },
];

export function StudentList({
  students,
  sort,
  sortType,
  changeSort,
  Avatar = StudentAvatar,
  PERFORMANCE_COLOR = DEFAULT_COLOURS,
  showClass = false,
  onView,
  classNames,
}: StudentListProps) {
  const rows = sortStudents(students, sort, sortType, classNames);
  const columns = COLUMNS.filter((c) => showClass || !c.classOnly);
  return (
    <div className={styles.wrap}>
      <table className={styles.table}>
        <thead>
          <tr>
            {columns.map((column) => (
              <th
                key={column.key}
                scope="col"
                aria-sort={
                  sort === column.key ? (sortType === 'asc' ? 'ascending' : 'descending') : 'none'
                }
              >
                <button
                  type="button"
                  className={styles.sort}
                  onClick={() => changeSort(column.key)}
                >
                  {column.label}
                  <span aria-hidden className={styles.arrow}>
                    {sort === column.key ? (sortType === 'asc' ? '▲' : '▼') : ''}
                  </span>
                </button>
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((student) => {
            const average = averageOf(student);
            const band = listBand(average, PERFORMANCE_COLOR);
            const rate = attendanceRateOf(student);
            return (
              <tr key={String(student.id)} className={styles.row}>
                <td>
                  <button type="button" className={styles.person} onClick={() => onView?.(student)}>
                    <Avatar student={student} />
                    <span className={styles.who}>
                      <span className={styles.name}>{displayName(student)}</span>
                      {student.studentId ? (
                        <span className={styles.number}>{String(student.studentId)}</span>
                      ) : null}
                    </span>
                  </button>
                </td>
                {showClass ? <td>{studentClassLabel(student, classNames) || '—'}</td> : null}
                <td>{departmentLabel(student.department) || '—'}</td>
                <td>{sexLabel(student.sex)}</td>
                <td>
                  <span
                    className={styles.band}
                    style={{ '--tint': band.colour } as CSSProperties}
                    data-colour={band.colour}
                  >
                    <span className={styles.dot} aria-hidden />
                    {average === null ? band.label : `${Math.round(average)}% · ${band.label}`}
                  </span>
                </td>
                <td>{rate === null ? '—' : `${Math.round(rate)}%`}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
