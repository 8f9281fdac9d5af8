import { parse } from 'graphql';

// Subjects and their teacher assignments, as the subjects pages save them online.

const SUBJECT_FIELDS = 'id name category type';
const ASSIGNMENT_FIELDS = 'id classes teacher { id firstName lastName }';

export const CREATE_SUBJECT = parse(`
  mutation CreateSubject($input: CreateSubjectInput!) {
    createSubject(input: $input) { ${SUBJECT_FIELDS} }
  }
`);

export const UPDATE_SUBJECT = parse(`
  mutation UpdateSubject($input: UpdateSubjectInput!) {
    updateSubject(input: $input) { ${SUBJECT_FIELDS} }
  }
`);

export const DELETE_SUBJECT = parse(`
  mutation DeleteSubject($id: ID!) {
    deleteSubject(id: $id) { success message }
  }
`);

export const GET_SUBJECT_DETAIL = parse(`
  query GetSubjectDetail($id: ID!) {
    subject(id: $id) { id name category type school { id } updatedAt _deleted deletedAt }
  }
`);

export const CREATE_SUBJECT_ASSIGNMENT = parse(`
  mutation CreateSubjectAssignment($input: CreateSubjectAssignmentInput!) {
    createSubjectAssignment(input: $input) { ${ASSIGNMENT_FIELDS} }
  }
`);

export const UPDATE_SUBJECT_ASSIGNMENT = parse(`
  mutation UpdateSubjectAssignment($input: UpdateSubjectAssignmentInput!) {
    updateSubjectAssignment(input: $input) { ${ASSIGNMENT_FIELDS} }
  }
`);

export const DELETE_SUBJECT_ASSIGNMENT = parse(`
  mutation DeleteSubjectAssignment($id: ID!) {
    deleteSubjectAssignment(id: $id) { success message }
  }
`);
