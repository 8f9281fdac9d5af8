import type { HelpEntry } from '../types';

export const awardsEntries: HelpEntry[] = [];
