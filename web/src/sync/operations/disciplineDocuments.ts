import { parseWhenUsed } from './parseWhenUsed';
import type {
  CreateDisciplinaryRecordAnswer,
  CreateDisciplinaryRecordVariables,
  TeacherDisciplinaryRecordsAnswer,
  TeacherDisciplinaryRecordsVariables,
  UpdateDisciplinaryRecordAnswer,
  UpdateDisciplinaryRecordVariables,
} from '@/sync/answers.generated';

// Disciplinary records as the record form, the take-action dialog and the read-only panel
// send and read them.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const CREATE_DISCIPLINARY_RECORD = parseWhenUsed<
  CreateDisciplinaryRecordAnswer,
  CreateDisciplinaryRecordVariables
>(`
  mutation CreateDisciplinaryRecord($input: CreateDisciplinaryRecordInput!) {
    createDisciplinaryRecord(input: $input) { id title status }
  }
`);

export const UPDATE_DISCIPLINARY_RECORD = parseWhenUsed<
  UpdateDisciplinaryRecordAnswer,
  UpdateDisciplinaryRecordVariables
>(`
  mutation UpdateDisciplinaryRecord($input: UpdateDisciplinaryRecordInput!) {
    updateDisciplinaryRecord(input: $input) { id status resolution parentNotified }
  }
`);

export const TEACHER_DISCIPLINARY_RECORDS = parseWhenUsed<
  TeacherDisciplinaryRecordsAnswer,
  TeacherDisciplinaryRecordsVariables
>(`
  query TeacherDisciplinaryRecords($input: DisciplinaryRecordQueryInput!) {
    disciplinaryRecords(input: $input) {
      total
      hasMore
      items {
        id date title category severity description actionTaken resolution status witnesses
        parentNotified parentNotifiedAt createdAt
        student { id firstName lastName }
        term { id name }
      }
    }
  }
`);
