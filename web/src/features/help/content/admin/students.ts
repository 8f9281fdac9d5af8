import type { HelpEntry } from '../types';

export const studentsEntries: HelpEntry[] = [];
