// Search over a help catalogue: which entries pass, how they group, and which pieces of a text
// the search marks. Everything runs on the catalogue the application carries, offline.
import type { HelpEntry } from './content/types';

export const ALL_TOPICS = 'all';

/** A piece of a text: `hit` pieces are the ones the search matched. */
export interface TextPart {
  text: string;
  hit: boolean;
}

const SPECIAL = /[.*+?^${}()|[\]\\/-]/g;

/**
 * The text cut into plain and matched pieces. The search is taken as typed (only a blank one
 * leaves the text whole) and matched literally, without regard to capitals.
 */
export function highlightParts(text: string, search: string): TextPart[] {
  if (search.trim() === '') return [{ text, hit: false }];
  const pattern = new RegExp(`(${search.replace(SPECIAL, '\\$&')})`, 'gi');
  // With one capturing group, split puts the matches at the odd places.
  return text
    .split(pattern)
    .map((piece, i) => ({ text: piece, hit: i % 2 === 1 }))
    .filter((part) => part.text !== '');
}

function mentions(entry: HelpEntry, needle: string): boolean {
  const texts = [entry.q, entry.a, ...(entry.steps ?? [])];
  return texts.some((text) => text.toLowerCase().includes(needle));
}

/** The entries of the chosen topic whose question, answer or a step holds the search text. */
export function filterEntries(
  entries: readonly HelpEntry[],
  topic: string,
  search: string,
): HelpEntry[] {
  const needle = search.trim().toLowerCase();
  return entries.filter(
    (entry) =>
      (topic === ALL_TOPICS || entry.category === topic) && (!needle || mentions(entry, needle)),
  );
}

export interface HelpGroup {
  category: string;
  entries: HelpEntry[];
}

/** Groups in the order their categories first occur; entries keep their order inside. */
export function groupEntries(entries: readonly HelpEntry[]): HelpGroup[] {
  const groups = new Map<string, HelpEntry[]>();
  for (const entry of entries) {
    const group = groups.get(entry.category);
    if (group) group.push(entry);
    else groups.set(entry.category, [entry]);
  }
  return [...groups].map(([category, list]) => ({ category, entries: list }));
}

/** Entries per topic over the whole catalogue ("all" counts every entry). */
export function topicCounts(entries: readonly HelpEntry[]): Map<string, number> {
  const counts = new Map<string, number>([[ALL_TOPICS, entries.length]]);
  for (const entry of entries) counts.set(entry.category, (counts.get(entry.category) ?? 0) + 1);
  return counts;
}
