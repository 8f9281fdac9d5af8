import type { HelpEntry } from '../types';

export const syncEntries: HelpEntry[] = [];
