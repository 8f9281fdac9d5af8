import type { HelpEntry } from '../types';

export const gettingStartedEntries: HelpEntry[] = [];
