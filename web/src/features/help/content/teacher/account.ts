import type { HelpEntry } from '../types';

export const accountEntries: HelpEntry[] = [];
