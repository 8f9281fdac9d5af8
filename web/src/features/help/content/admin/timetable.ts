import type { HelpEntry } from '../types';

export const timetableEntries: HelpEntry[] = [];
