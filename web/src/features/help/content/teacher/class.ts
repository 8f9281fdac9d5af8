import type { HelpEntry } from '../types';

export const classEntries: HelpEntry[] = [];
