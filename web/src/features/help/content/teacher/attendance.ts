import type { HelpEntry } from '../types';

export const attendanceEntries: HelpEntry[] = [];
