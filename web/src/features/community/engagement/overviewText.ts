// The overview's class choices and its row texts, apart from the page so they are tested alone.
import { isActiveClass } from '@tvh/common/school/isActiveClass';

type Loose = Record<string, unknown>;

export interface ClassChoice {
  id: string;
  label: string;
}

/** Active class sections labelled "<class> <section>" (else "Class"), sorted by label. */
export function classChoices(sections: readonly Loose[]): ClassChoice[] {
  return sections
    .filter((s) => !s._deleted && isActiveClass({ status: s.classStatus }))
    .map((s) => {
      const klass = (s.class ?? {}) as Loose;
      const label = [klass.name, s.section]
        .filter((part) => typeof part === 'string' && part.trim())
        .join(' ');
      return { id: String(s.id), label: label || 'Class' };
    })
    .sort((a, b) => a.label.localeCompare(b.label));
}

/** "<active> (<pct>%)"; a class without students reads 0 %. */
export function activeShare(active: number, students: number): string {
  const pct = students > 0 ? Math.round((active / students) * 100) : 0;
  return `${active} (${pct}%)`;
}

export function lastActiveText(lastActiveDay: unknown, daysInactive: unknown): string {
  return lastActiveDay ? `${Number(daysInactive) || 0} days ago` : 'Never';
}

/** Shown under a list the server cut short; null when every row came. */
export function cutShortText(shown: number, total: number): string | null {
  return total > shown ? `Showing ${shown} of ${total}. Pick a class to see more.` : null;
}
