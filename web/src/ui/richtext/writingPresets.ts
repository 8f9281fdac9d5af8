// The writing assistant's ready-made instructions.

export interface WritingPreset {
  group: 'Improve' | 'Fix' | 'Generate';
  id: string;
  label: string;
  icon: string;
  instruction: string;
  /** The instruction takes a language the user types. */
  needsLanguage?: boolean;
}

export const WRITING_PRESETS: readonly WritingPreset[] = [
  {
    group: 'Improve',
    id: 'improve',
    label: 'Improve writing',
    icon: '✎',
    instruction:
      'Improve the clarity, flow, and quality of this text. Keep the same meaning and approximate length.',
  },
  {
    group: 'Improve',
    id: 'formal',
    label: 'Make formal',
    icon: '🎩',
    instruction: 'Rewrite this text in a formal, professional tone.',
  },
  {
    group: 'Improve',
    id: 'casual',
    label: 'Make casual',
    icon: '☺',
    instruction: 'Rewrite this text in a friendly, conversational tone.',
  },
  {
    group: 'Improve',
    id: 'concise',
    label: 'Make concise',
    icon: '✂',
    instruction:
      'Rewrite this text to be significantly shorter and more concise while keeping all key information.',
  },
  {
    group: 'Improve',
    id: 'expand',
    label: 'Expand',
    icon: '⤢',
    instruction: 'Expand this text with more detail, examples, and explanation.',
  },
  {
    group: 'Fix',
    id: 'grammar',
    label: 'Fix grammar',
    icon: '✓',
    instruction:
      'Fix all grammar, spelling, and punctuation errors. Do not change the style or content.',
  },
  {
    group: 'Fix',
    id: 'rephrase',
    label: 'Rephrase',
    icon: '↻',
    instruction: 'Rephrase this text completely while keeping the same meaning.',
  },
  {
    group: 'Generate',
    id: 'continue',
    label: 'Continue writing',
    icon: '→',
    instruction:
      'Continue writing naturally from where this text ends. Match the existing style and tone.',
  },
  {
    group: 'Generate',
    id: 'summarise',
    label: 'Summarise',
    icon: '≡',
    instruction: 'Summarise this text in 2–3 concise sentences.',
  },
  {
    group: 'Generate',
    id: 'bullets',
    label: 'Convert to bullets',
    icon: '•',
    instruction: 'Convert this text into a clear, well-structured bullet point list.',
  },
  {
    group: 'Generate',
    id: 'translate',
    label: 'Translate…',
    icon: '🌐',
    instruction: 'Translate this text to',
    needsLanguage: true,
  },
];

/** The instruction sent: the custom text when given, else the preset's (with the language). */
export function assistantInstruction(
  custom: string,
  preset: WritingPreset | undefined,
  language: string,
): string {
  if (custom.trim() !== '') return custom.trim();
  if (!preset) return '';
  if (preset.needsLanguage && language.trim() !== '')
    return `${preset.instruction} ${language.trim()}.`;
  return preset.instruction;
}
