import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';

// The engagement programme of the student app, as the administrator runs it: server only,
// read without any cached copy.

export const GET_STUDENT_LAST_ACTIVE = parseWhenUsed(`
  query GetStudentLastActive($schoolId: ID!) {
    studentLastActive(schoolId: $schoolId) { studentId lastActiveDay }
  }
`);
