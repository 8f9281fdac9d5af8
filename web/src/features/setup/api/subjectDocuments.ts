import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CreateSubjectAnswer,
  CreateSubjectVariables,
  DeleteSubjectAnswer,
  DeleteSubjectVariables,
  GetSubjectDetailAnswer,
  GetSubjectDetailVariables,
  UpdateSubjectAnswer,
  UpdateSubjectVariables,
} from '@/sync/answers.generated';

// Subjects, as the subjects pages save them online (assignments: staffDocuments).

const SUBJECT_FIELDS = 'id name category type';

export const CREATE_SUBJECT = parseWhenUsed<CreateSubjectAnswer, CreateSubjectVariables>(`
  mutation CreateSubject($input: CreateSubjectInput!) {
    createSubject(input: $input) { ${SUBJECT_FIELDS} }
  }
`);

export const UPDATE_SUBJECT = parseWhenUsed<UpdateSubjectAnswer, UpdateSubjectVariables>(`
  mutation UpdateSubject($input: UpdateSubjectInput!) {
    updateSubject(input: $input) { ${SUBJECT_FIELDS} }
  }
`);

export const DELETE_SUBJECT = parseWhenUsed<DeleteSubjectAnswer, DeleteSubjectVariables>(`
  mutation DeleteSubject($id: ID!) {
    deleteSubject(id: $id) { success message }
  }
`);

export const GET_SUBJECT_DETAIL = parseWhenUsed<GetSubjectDetailAnswer, GetSubjectDetailVariables>(`
  query GetSubjectDetail($id: ID!) {
    subject(id: $id) { id name category type school { id } updatedAt _deleted deletedAt }
  }
`);
