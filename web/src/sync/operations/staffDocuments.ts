import { parseWhenUsed } from './parseWhenUsed';
import type {
  CreateSubjectAssignmentAnswer,
  CreateSubjectAssignmentVariables,
  DeleteSubjectAssignmentAnswer,
  DeleteSubjectAssignmentVariables,
  UpdateSubjectAssignmentAnswer,
  UpdateSubjectAssignmentVariables,
} from '@/sync/answers.generated';

// The administrator's staff records: creating and changing teachers and non-teaching staff,
// their subject assignments, the detail reads, e-mail confirmation and removal.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

const ASSIGNMENT_FIELDS = 'id classes subject { id name } teacher { id firstName lastName }';

export const CREATE_SUBJECT_ASSIGNMENT = parseWhenUsed<
  CreateSubjectAssignmentAnswer,
  CreateSubjectAssignmentVariables
>(`
  mutation CreateSubjectAssignment($input: CreateSubjectAssignmentInput!) {
    createSubjectAssignment(input: $input) { ${ASSIGNMENT_FIELDS} }
  }
`);

export const UPDATE_SUBJECT_ASSIGNMENT = parseWhenUsed<
  UpdateSubjectAssignmentAnswer,
  UpdateSubjectAssignmentVariables
>(`
  mutation UpdateSubjectAssignment($input: UpdateSubjectAssignmentInput!) {
    updateSubjectAssignment(input: $input) { ${ASSIGNMENT_FIELDS} }
  }
`);

export const DELETE_SUBJECT_ASSIGNMENT = parseWhenUsed<
  DeleteSubjectAssignmentAnswer,
  DeleteSubjectAssignmentVariables
>(`
  mutation DeleteSubjectAssignment($id: ID!) {
    deleteSubjectAssignment(id: $id) { success message }
  }
`);
