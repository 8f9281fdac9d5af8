import type { HelpEntry } from '../types';

export const engagementEntries: HelpEntry[] = [];
