import type { HelpEntry } from '../types';

export const parentsEntries: HelpEntry[] = [];
