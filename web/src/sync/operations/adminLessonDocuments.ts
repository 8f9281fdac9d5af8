import { parseWhenUsed } from './parseWhenUsed';
import type {
  AdminMaterializeDayAnswer,
  AdminMaterializeDayVariables,
} from '@/sync/answers.generated';

// The administrator's view of timetabled lessons: the day's lesson check-in board, its marking,
// and the teaching load of the school and of one teacher. All of them go to the network only;
// the board's rows are never stored locally.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const ADMIN_MATERIALIZE_DAY = parseWhenUsed<
  AdminMaterializeDayAnswer,
  AdminMaterializeDayVariables
>(`
  mutation AdminMaterializeDay($date: DateTime!, $school: ID) {
    materializeDayAttendance(date: $date, school: $school) {
      date created existing skippedWeekend outsideTerm
    }
  }
`);
