import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { SAVED_SET_FIELDS } from '@/sync/operations/questionSetDocuments';
import type { QuestionAnswer, QuestionVariables } from '@/sync/answers.generated';

// Question sets as the editor writes them and the lists read them (status changes and
// deletions: sharedMutations).

export const GET_QUESTION = parseWhenUsed<QuestionAnswer, QuestionVariables>(`
  query question($id: ID!) {
    question(id: $id) { ${SAVED_SET_FIELDS} }
  }
`);
