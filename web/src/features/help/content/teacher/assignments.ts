import type { HelpEntry } from '../types';

export const assignmentsEntries: HelpEntry[] = [];
