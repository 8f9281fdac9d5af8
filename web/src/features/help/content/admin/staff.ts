import type { HelpEntry } from '../types';

export const staffEntries: HelpEntry[] = [];
