import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { SAVED_SET_FIELDS } from '@/sync/operations/questionSetDocuments';
import type {
  EnhanceQuestionAnswer,
  EnhanceQuestionVariables,
  ModifyQuestionAnswer,
  ModifyQuestionVariables,
} from '@/sync/answers.generated';

// Question sets as the editor writes them and the lists read them (status changes and
// deletions: sharedMutations).

export const MODIFY_QUESTION = parseWhenUsed<ModifyQuestionAnswer, ModifyQuestionVariables>(`
  mutation modifyQuestion($input: UpdateQuestionInput!) {
    modifyQuestion(input: $input) { ${SAVED_SET_FIELDS} }
  }
`);

export const ENHANCE_QUESTION = parseWhenUsed<EnhanceQuestionAnswer, EnhanceQuestionVariables>(`
  mutation enhanceQuestion($input: EnhanceQuestionInput!) {
    enhanceQuestion(input: $input) { question topic difficulty rubric answer explanation }
  }
`);
