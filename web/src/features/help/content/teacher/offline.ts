import type { HelpEntry } from '../types';

export const offlineEntries: HelpEntry[] = [];
