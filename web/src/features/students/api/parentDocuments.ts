import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CreateParentAnswer,
  CreateParentVariables,
  CreateParentStudentLinkAnswer,
  CreateParentStudentLinkVariables,
  GetParentsAnswer,
  GetParentsVariables,
  RejectParentStudentLinkAnswer,
  RejectParentStudentLinkVariables,
  VerifyParentStudentLinkAnswer,
  VerifyParentStudentLinkVariables,
} from '@/sync/answers.generated';

// Parent accounts and the links that let a parent see a student.

export const GET_PARENTS = parseWhenUsed<GetParentsAnswer, GetParentsVariables>(`
  query GetParents($search: String, $status: String) {
    parents(search: $search, status: $status) { id name email phone status createdAt }
  }
`);

export const CREATE_PARENT = parseWhenUsed<CreateParentAnswer, CreateParentVariables>(`
  mutation CreateParent($input: CreateParentInput!) {
    createParent(input: $input) { id name email phone }
  }
`);

export const CREATE_PARENT_STUDENT_LINK = parseWhenUsed<
  CreateParentStudentLinkAnswer,
  CreateParentStudentLinkVariables
>(`
  mutation CreateParentStudentLink(
    $parentId: ID!
    $studentId: ID!
    $relationship: ParentStudentLink_Relationship_Enum!
  ) {
    createParentStudentLink(parentId: $parentId, studentId: $studentId, relationship: $relationship) {
      id status
    }
  }
`);

export const VERIFY_PARENT_STUDENT_LINK = parseWhenUsed<
  VerifyParentStudentLinkAnswer,
  VerifyParentStudentLinkVariables
>(`
  mutation VerifyParentStudentLink($linkId: ID!) {
    verifyParentStudentLink(linkId: $linkId) { id status }
  }
`);

export const REJECT_PARENT_STUDENT_LINK = parseWhenUsed<
  RejectParentStudentLinkAnswer,
  RejectParentStudentLinkVariables
>(`
  mutation RejectParentStudentLink($linkId: ID!, $reason: String) {
    rejectParentStudentLink(linkId: $linkId, reason: $reason) { id status rejectionReason }
  }
`);
