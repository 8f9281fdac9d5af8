import type { FoundPerson } from './peopleSearch';
import { carriedName, personIdOf } from './personRef';

/** The nominee's name from its table, else as its reference carries it, else "Unknown". */
export function nomineeName(
  ref: unknown,
  people: ReadonlyMap<string, FoundPerson>,
): { firstName: string; lastName: string; image: string | null } {
  const found = people.get(personIdOf(ref) ?? '');
  if (found) return found;
  const carried = carriedName(ref);
  return carried
    ? { ...carried, image: null }
    : { firstName: 'Unknown', lastName: '', image: null };
}
