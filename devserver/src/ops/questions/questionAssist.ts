import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { requireRole } from '../platform/guard.js';
import { objectInput, trimmedText } from '../platform/input.js';

// The question assistant's stand-in. No language model runs here: each mode answers a fixed
// suggestion built from the question, so tests and screens can tell which mode was asked.

const EMPTY = {
  question: null,
  topic: null,
  difficulty: null,
  rubric: null,
  answer: null,
  explanation: null,
};

function suggestion(mode: string, question: string) {
  switch (mode) {
    case 'CLEAN_TEXT':
      return { ...EMPTY, question: question.replace(/\s+/g, ' ').trim() };
    case 'SUGGEST_RUBRIC':
      return {
        ...EMPTY,
        rubric: {
          excellent: { criteria: 'Answers fully, with reasons and examples', points: 4 },
          good: { criteria: 'Answers with reasons', points: 3 },
          fair: { criteria: 'Answers in part', points: 2 },
          poor: { criteria: 'Attempts an answer', points: 1 },
        },
      };
    case 'CLASSIFY':
      return { ...EMPTY, topic: 'General', difficulty: 'MEDIUM' };
    case 'SUGGEST_ANSWER_EXPLANATION':
      return {
        ...EMPTY,
        answer: 'Suggested answer',
        explanation: 'Why the suggested answer is right.',
      };
    default:
      throw badInput('Choose how the question should be enhanced.');
  }
}

export const questionAssistFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    enhanceQuestion: {
      type: 'EnhancedQuestion',
      resolve: (args, ctx) => {
        requireRole(ctx, 'admin', 'teacher');
        const input = objectInput(args.input);
        const question = typeof input.question === 'string' ? input.question : '';
        if (!question.trim()) throw badInput('Give the question to work on.');
        return suggestion(trimmedText(input.mode).toUpperCase(), question);
      },
    },
  },
};
