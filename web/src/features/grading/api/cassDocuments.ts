import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CassAssignmentChoicesAnswer,
  CassAssignmentChoicesVariables,
  CassFromAssignmentsAnswer,
  CassFromAssignmentsVariables,
  ClassCassGradesAnswer,
  ClassCassGradesVariables,
} from '@/sync/answers.generated';

// What the Scores page and the CASS totals ask of the server. The grid is the server's copy:
// every read goes to the network, never to a cache.

export const CLASS_CASS_GRADES = parseWhenUsed<ClassCassGradesAnswer, ClassCassGradesVariables>(`
  query classCassGrades($input: ClassCassGradesQueryInput!) {
    classCassGrades(input: $input) {
      students { id firstName lastName studentId }
      grades {
        id student { id } subject { id } term { id } cass { id name percentage }
        percentage cassStatus comment fromAssessment terminalReport { id } createdAt updatedAt
      }
      isCurrentTerm
      publishedStudentIds
    }
  }
`);

export const CASS_ASSIGNMENT_CHOICES = parseWhenUsed<
  CassAssignmentChoicesAnswer,
  CassAssignmentChoicesVariables
>(`
  query CassAssignmentChoices($input: CassAssignmentScopeInput!) {
    cassAssignmentChoices(input: $input) { id title dueDate className gradedCount }
  }
`);

export const CASS_FROM_ASSIGNMENTS = parseWhenUsed<
  CassFromAssignmentsAnswer,
  CassFromAssignmentsVariables
>(`
  query CassFromAssignments($input: CassFromAssignmentsInput!) {
    cassFromAssignments(input: $input) {
      proposals { student percentage graded counted }
      assignmentCount
      skippedStudents
    }
  }
`);
