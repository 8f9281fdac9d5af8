import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  GetTeacherActivityLogAnswer,
  GetTeacherActivityLogVariables,
} from '@/sync/answers.generated';

// A teacher's week of timetabled lessons, its load and lesson attendance, the day's lesson
// check-in records, whether today is a school day, and the school's coming events and papers.
// All of them are read from the network only.

// The slot and record fields are written into each selection rather than spread as fragments:
// the server names nested objects by their field, so a fragment's type condition would not
// match them and the client's cache would drop its fields.

export const GET_TEACHER_ACTIVITY_LOG = parseWhenUsed<
  GetTeacherActivityLogAnswer,
  GetTeacherActivityLogVariables
>(`
  query GetTeacherActivityLog($limit: Int) {
    teacherActivityLog(limit: $limit) { id action entity description createdAt }
  }
`);
