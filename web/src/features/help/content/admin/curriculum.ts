import type { HelpEntry } from '../types';

export const curriculumEntries: HelpEntry[] = [];
