// Student pieces shared by the student register and the class pages.
export { StudentCard, type StudentCardProps } from './StudentCard';
export { StudentList, type StudentListProps } from './StudentList';
export { ClassStudents, type ClassStudentsProps } from './ClassStudents';
export { StudentAvatar, type AvatarComponent, type AvatarProps } from './StudentAvatar';
export { studentStatsMerge } from './studentStatsMerge';
export { sortStudents, useStudentSort, type SortType, type StudentSortKey } from './studentSort';
export {
  PERFORMANCE_COLOR,
  NO_RECORD_COLOUR,
  INVALID_SCORE,
  behaviourComment,
  cardBand,
  listBand,
  termTrend,
  type Band,
  type Trend,
} from './performanceBand';
export {
  DEPARTMENT_LABELS,
  departmentLabel,
  sexLabel,
  studentClassLabel,
  type StudentRow,
} from './studentFacts';
export {
  LocalStudentPicker,
  chosenStudentText,
  studentOfRecord,
  type PickedStudent,
} from './LocalStudentPicker';
