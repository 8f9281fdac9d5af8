import type { HelpEntry } from '../types';

export const websiteEntries: HelpEntry[] = [];
