import type { HelpEntry } from '../types';

export const scheduleEntries: HelpEntry[] = [];
