import type { HelpEntry } from '../types';

export const sportsEntries: HelpEntry[] = [];
