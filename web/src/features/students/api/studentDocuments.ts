import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { STUDENT_FIELDS } from '@/sync/operations/students';

// The student register's and the Classes page's documents.

export const CREATE_STUDENT = parseWhenUsed(`
  mutation createStudent($input: CreateStudentInput!) {
    createStudent(input: $input) { ${STUDENT_FIELDS} }
  }
`);

export const CREATE_CLASS_SECTION = parseWhenUsed(`
  mutation createClassSection($input: CreateClassSectionInput!) {
    createClassSection(input: $input) { id section class { id } }
  }
`);

export const UPDATE_CLASS_SECTION = parseWhenUsed(`
  mutation updateClassSection($input: UpdateClassSectionInput!) {
    updateClassSection(input: $input) { id section }
  }
`);

export const DELETE_CLASS_SECTION = parseWhenUsed(`
  mutation deleteClassSection($id: ID!) {
    deleteClassSection(id: $id) { success message id }
  }
`);

export const SET_CLASS_TEACHER = parseWhenUsed(`
  mutation SetClassTeacher($classSection: ID!, $teacher: ID) {
    setClassTeacher(classSection: $classSection, teacher: $teacher) {
      id
      classTeacher { id firstName lastName }
    }
  }
`);
