import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  GetStudentLastActiveAnswer,
  GetStudentLastActiveVariables,
} from '@/sync/answers.generated';

// The engagement programme of the student app, as the administrator runs it: server only,
// read without any cached copy.

export const GET_STUDENT_LAST_ACTIVE = parseWhenUsed<
  GetStudentLastActiveAnswer,
  GetStudentLastActiveVariables
>(`
  query GetStudentLastActive($schoolId: ID!) {
    studentLastActive(schoolId: $schoolId) { studentId lastActiveDay }
  }
`);
