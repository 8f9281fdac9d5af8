// The editor's side of the generator: the request sent, the answer merged into the set, and
// the writer told how many questions were added.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useNotify } from '@/ui/kit';
import { adoptGeneratedSections } from '@tvh/common/questionSets/adoptGeneratedSections';
import { type Section } from '@tvh/common/questionSets/questionSetTypes';
import { counted } from '@tvh/common/naming/counted';
import { GENERATE_QUESTION } from '../api/questionGeneratorDocuments';
import type { GeneratorRequest } from './generatorRequest';

const CONNECTION_FAILED =
  'Could not connect to the server. Check your internet connection and try again.';

export function addedMessage(
  added: number,
  skipped: number,
  forSection: boolean,
  sections: number,
) {
  if (forSection)
    return `Added ${counted(added, 'question')} to the section.${skipped > 0 ? ` ${skipped} of another type were left out.` : ''}`;
  return `Added ${counted(added, 'question')} in new ${sections === 1 ? 'section' : 'sections'}.`;
}

export function useGenerateQuestions(
  sections: readonly Section[],
  apply: (sections: Section[]) => void,
) {
  const client = useApolloClient();
  const notify = useNotify();
  const [generating, setGenerating] = useState(false);

  const generate = async (request: GeneratorRequest, target: string | null): Promise<boolean> => {
    setGenerating(true);
    notify('loading', 'Generating questions...');
    try {
      const answer = await mutateOrThrow(client, GENERATE_QUESTION, { input: request });
      const generated = answer.generateQuestion?.sections ?? [];
      if (!generated.length) {
        notify('error', "The AI didn't return any questions. Try again.");
        return false;
      }
      const merged = adoptGeneratedSections(sections, generated, target);
      if (merged.added === 0) {
        notify(
          'error',
          "None of the generated questions fit this section's question type. Try again.",
        );
        return false;
      }
      apply(merged.sections);
      notify('success', addedMessage(merged.added, merged.skipped, !!target, generated.length));
      return true;
    } catch (err) {
      notify('error', (err instanceof Error && err.message) || CONNECTION_FAILED);
      return false;
    } finally {
      setGenerating(false);
    }
  };
  return { generate, generating };
}
