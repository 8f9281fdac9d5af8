import type { HelpEntry } from '../types';

export const reportsEntries: HelpEntry[] = [];
