// The order a class's students are called in on every register screen: by the name shown, and
// by record id between equal names, so a roll reads the same on every visit whatever order the
// local store hands the students over in.
import { displayName } from '@tvh/common/naming/personName';
import type { StudentRow } from '../../ui/students/studentFacts';

const collator = new Intl.Collator('en', { sensitivity: 'base', numeric: true });

export function rollOrderBy<T>(items: readonly T[], personOf: (item: T) => StudentRow): T[] {
  return items
    .map((item) => {
      const person = personOf(item);
      return { item, name: displayName(person), id: String(person.id ?? '') };
    })
    .sort((a, b) => collator.compare(a.name, b.name) || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0))
    .map((entry) => entry.item);
}

export const rollOrder = <T extends StudentRow>(students: readonly T[]): T[] =>
  rollOrderBy(students, (s) => s);
