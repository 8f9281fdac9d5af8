import { parseWhenUsed } from './parseWhenUsed';

// The rich-text field's writing assistant: an instruction applied to a text on the server.
export const AI_WRITING_ASSIST = parseWhenUsed(`
  mutation AiWritingAssist($input: AiWritingAssistInput!) {
    aiWritingAssist(input: $input) { result }
  }
`);
