import type { HelpEntry } from '../types';

export const questionsEntries: HelpEntry[] = [];
