import type { HelpEntry } from '../types';

export const settingsEntries: HelpEntry[] = [];
