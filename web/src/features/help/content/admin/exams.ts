import type { HelpEntry } from '../types';

export const examsEntries: HelpEntry[] = [];
