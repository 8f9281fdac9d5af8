import type { HelpEntry } from '../types';

export const lessonsEntries: HelpEntry[] = [];
