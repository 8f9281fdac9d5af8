import { parseWhenUsed } from './parseWhenUsed';
import type { AiWritingAssistAnswer, AiWritingAssistVariables } from '@/sync/answers.generated';

// The rich-text field's writing assistant: an instruction applied to a text on the server.
export const AI_WRITING_ASSIST = parseWhenUsed<AiWritingAssistAnswer, AiWritingAssistVariables>(`
  mutation AiWritingAssist($input: AiWritingAssistInput!) {
    aiWritingAssist(input: $input) { result }
  }
`);
