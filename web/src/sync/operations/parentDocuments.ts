import { parseWhenUsed } from './parseWhenUsed';
import type {
  GetParentStudentLinksAnswer,
  GetParentStudentLinksVariables,
} from '@/sync/answers.generated';

// Parent accounts and the links that let a parent see a student.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const GET_PARENT_STUDENT_LINKS = parseWhenUsed<
  GetParentStudentLinksAnswer,
  GetParentStudentLinksVariables
>(`
  query GetParentStudentLinks($status: ParentStudentLink_Status_Enum) {
    parentStudentLinks(status: $status) {
      id relationship status verifiedAt rejectionReason createdAt
      parent { id name email phone }
      student { id firstName lastName studentId }
    }
  }
`);
