import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AdmissionAccessCodesAnswer,
  AdmissionAccessCodesVariables,
  CreateStudentRecordAnswer,
  CreateStudentRecordVariables,
  EntranceExamPapersAnswer,
  EntranceExamPapersVariables,
  MakeAccessCodesAnswer,
  MakeAccessCodesVariables,
  StudentRowsAnswer,
  StudentRowsVariables,
  UpdateStudentRecordAnswer,
  UpdateStudentRecordVariables,
} from '@/sync/answers.generated';

// The delegated student screens: students read straight from the server, the class list,
// adding and correcting students, and the entrance exam's access codes.

export const STUDENT_ROWS = parseWhenUsed<StudentRowsAnswer, StudentRowsVariables>(`
  query StudentRows($input: StudentQueryInput!) {
    students(input: $input) {
      total
      items {
        id studentId firstName lastName email phone sex house isActive isExternalCandidate
        class { id section class { id name } }
      }
    }
  }
`);

export const CREATE_STUDENT_RECORD = parseWhenUsed<
  CreateStudentRecordAnswer,
  CreateStudentRecordVariables
>(`
  mutation CreateStudentRecord($input: CreateStudentInput!) {
    createStudent(input: $input) { id }
  }
`);

export const UPDATE_STUDENT_RECORD = parseWhenUsed<
  UpdateStudentRecordAnswer,
  UpdateStudentRecordVariables
>(`
  mutation UpdateStudentRecord($input: UpdateStudentInput!) {
    updateStudent(input: $input) { id }
  }
`);

export const ENTRANCE_EXAM_PAPERS = parseWhenUsed<
  EntranceExamPapersAnswer,
  EntranceExamPapersVariables
>(`
  query EntranceExamPapers($school: ID) {
    entranceExamPapers(school: $school) { id name }
  }
`);

export const ADMISSION_ACCESS_CODES = parseWhenUsed<
  AdmissionAccessCodesAnswer,
  AdmissionAccessCodesVariables
>(`
  query AdmissionAccessCodes($input: ExamAccessCodeQueryInput!) {
    examAccessCodes(input: $input) { total items { id code maxUses usesCount isActive expiresAt } }
  }
`);

export const MAKE_ACCESS_CODES = parseWhenUsed<MakeAccessCodesAnswer, MakeAccessCodesVariables>(`
  mutation MakeAccessCodes($input: GenerateExamAccessCodesInput!) {
    generateExamAccessCodes(input: $input) { id code }
  }
`);
