// Sending a question set written in the editor: created new, or the modified set, kept here as
// the server saved it.
import { CREATE_QUESTION } from '@/sync/operations/questionSetDocuments';
import { MODIFY_QUESTION } from './questionSetDocuments';
import { sendMutation } from '@/ui/data/serverCall';
import { useServerAction } from '@/ui/data/useServerMutation';
import type { QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import { CONNECTION_FAILED } from '../editor/saveInput';
import { keepServerCopy } from '@/ui/data/keepServerCopy';
import type { CreateQuestionInput, UpdateQuestionInput } from '@/sync/answers.generated';

/** A new set is created from its whole input; a modified one names the set it changes. */
export type QuestionSetSave =
  | { isNew: true; input: CreateQuestionInput }
  | { isNew: false; input: UpdateQuestionInput };

/**
 * `run(save)`: the saved set, kept here; the refusal (the server's words, else the editor's
 * connection sentence) shows as a toast.
 */
export function useSaveQuestionSet() {
  return useServerAction(
    async (client, save: QuestionSetSave) => {
      const outcome = save.isNew
        ? await sendMutation(client, CREATE_QUESTION, { input: save.input })
        : await sendMutation(client, MODIFY_QUESTION, { input: save.input });
      if (outcome.kind !== 'done')
        throw new Error((outcome.kind === 'refused' && outcome.message) || CONNECTION_FAILED);
      const { data } = outcome;
      const saved = ('createQuestion' in data ? data.createQuestion : data.modifyQuestion) as
        | QuestionSet
        | null
        | undefined;
      if (!saved?.id) throw new Error('An error occurred while creating the question.');
      await keepServerCopy('questions', saved as never);
      return saved;
    },
    // The server's answer came, but keeping it here failed without a word of its own.
    CONNECTION_FAILED,
    { toast: true },
  );
}
