import type { HelpEntry } from '../types';

export const financeEntries: HelpEntry[] = [];
