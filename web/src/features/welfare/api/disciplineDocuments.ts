import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  DeleteDisciplinaryRecordAnswer,
  DeleteDisciplinaryRecordVariables,
} from '@/sync/answers.generated';

// Disciplinary records as the record form, the take-action dialog and the read-only panel
// send and read them.

export const DELETE_DISCIPLINARY_RECORD = parseWhenUsed<
  DeleteDisciplinaryRecordAnswer,
  DeleteDisciplinaryRecordVariables
>(`
  mutation DeleteDisciplinaryRecord($id: ID!) {
    deleteDisciplinaryRecord(id: $id) { success message id }
  }
`);
