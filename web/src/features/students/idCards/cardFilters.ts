// The card pages' filters: class or staff type, and the search box.
import { displayName, staffDisplayName } from '@tvh/common/naming/personName';
import type { IdCard } from '@/ui/idCards';

const low = (v: unknown) => (typeof v === 'string' ? v.toLowerCase() : '');

export function classOptions(cards: readonly IdCard[]): [string, string][] {
  const seen = new Map<string, string>();
  for (const card of cards)
    if (card.kind !== 'staff' && card.classSection && !seen.has(card.classSection))
      seen.set(card.classSection, card.classLabel?.trim() || 'Class');
  return [...seen.entries()].sort((a, b) => a[1].localeCompare(b[1], undefined, { numeric: true }));
}

export function matchesStudent(card: IdCard, search: string): boolean {
  const needle = search.trim().toLowerCase();
  if (!needle) return true;
  return [card.firstName, card.lastName, card.studentId].some((v) => low(v).includes(needle));
}

/** Every typed word must occur in the title, names, role or department. */
export function matchesStaff(card: IdCard, search: string): boolean {
  const words = search.trim().toLowerCase().split(/\s+/).filter(Boolean);
  if (card.kind !== 'staff') return words.length === 0;
  const hay = [card.title, card.firstName, card.lastName, card.roleLabel, card.departmentLabel]
    .map(low)
    .join(' ');
  return words.every((w) => hay.includes(w));
}

/** The name a card page shows for a card. */
export function cardDisplayName(card: IdCard): string {
  return card.kind === 'staff' ? staffDisplayName(card as never) : displayName(card as never);
}
