import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';

// Disciplinary records as the record form, the take-action dialog and the read-only panel
// send and read them.

export const DELETE_DISCIPLINARY_RECORD = parseWhenUsed(`
  mutation DeleteDisciplinaryRecord($id: ID!) {
    deleteDisciplinaryRecord(id: $id) { success message id }
  }
`);
