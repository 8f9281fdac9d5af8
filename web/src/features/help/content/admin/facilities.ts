import type { HelpEntry } from '../types';

export const facilitiesEntries: HelpEntry[] = [];
