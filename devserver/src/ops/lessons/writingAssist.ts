import type { RequestCtx } from '../../context.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { requireAuth } from '../platform/guard.js';
// The text to rewrite keeps its own spacing (rawText); only the instruction is trimmed.
import { rawText } from '../platform/input.js';

/**
 * The writing assistant's stand-in. No language model runs here: the answer is fixed so that
 * tests can assert it, and it names the instruction so a screen shows which prompt was sent.
 */
export function writingAssistAnswer(instruction: string, text: string): string {
  return `${instruction}\n\n${text}`;
}

export const writingAssistFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    aiWritingAssist: {
      type: 'AiWritingAssistPayload',
      resolve: (args, ctx) => {
        requireAuth(ctx);
        const input = (args.input ?? {}) as Record<string, unknown>;
        const instruction = rawText(input.instruction).trim();
        const body = rawText(input.text);
        if (!instruction) throw badInput('Give an instruction.');
        if (!body.trim()) throw badInput('Give a text to work with.');
        return { result: writingAssistAnswer(instruction, body) };
      },
    },
  },
};
