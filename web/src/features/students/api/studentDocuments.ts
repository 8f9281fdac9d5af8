import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { STUDENT_FIELDS } from '@/sync/operations/students';
import type {
  CreateClassSectionAnswer,
  CreateClassSectionVariables,
  CreateStudentAnswer,
  CreateStudentVariables,
  DeleteClassSectionAnswer,
  DeleteClassSectionVariables,
  SetClassTeacherAnswer,
  SetClassTeacherVariables,
  UpdateClassSectionAnswer,
  UpdateClassSectionVariables,
} from '@/sync/answers.generated';

// The student register's and the Classes page's documents.

export const CREATE_STUDENT = parseWhenUsed<CreateStudentAnswer, CreateStudentVariables>(`
  mutation createStudent($input: CreateStudentInput!) {
    createStudent(input: $input) { ${STUDENT_FIELDS} }
  }
`);

export const CREATE_CLASS_SECTION = parseWhenUsed<
  CreateClassSectionAnswer,
  CreateClassSectionVariables
>(`
  mutation createClassSection($input: CreateClassSectionInput!) {
    createClassSection(input: $input) { id section class { id } }
  }
`);

export const UPDATE_CLASS_SECTION = parseWhenUsed<
  UpdateClassSectionAnswer,
  UpdateClassSectionVariables
>(`
  mutation updateClassSection($input: UpdateClassSectionInput!) {
    updateClassSection(input: $input) { id section }
  }
`);

export const DELETE_CLASS_SECTION = parseWhenUsed<
  DeleteClassSectionAnswer,
  DeleteClassSectionVariables
>(`
  mutation deleteClassSection($id: ID!) {
    deleteClassSection(id: $id) { success message id }
  }
`);

export const SET_CLASS_TEACHER = parseWhenUsed<SetClassTeacherAnswer, SetClassTeacherVariables>(`
  mutation SetClassTeacher($classSection: ID!, $teacher: ID) {
    setClassTeacher(classSection: $classSection, teacher: $teacher) {
      id
      classTeacher { id firstName lastName }
    }
  }
`);
