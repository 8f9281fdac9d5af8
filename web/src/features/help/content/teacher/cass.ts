import type { HelpEntry } from '../types';

export const cassEntries: HelpEntry[] = [];
