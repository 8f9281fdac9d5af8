// Names as the school's records hold them are often all lower case or all capitals: the meet's
// athletes are shown in title case everywhere, so they are put so once, where the meet is read.
import { titleCase } from '@tvh/common/naming/textCase';
import type { SportsAthlete } from './sportsModel';
import type { SportsMeet } from './sportsTypes';

export function titledAthlete<A extends Pick<SportsAthlete, 'firstName' | 'lastName'>>(a: A): A {
  const firstName = titleCase(a.firstName ?? '');
  const lastName = titleCase(a.lastName ?? '');
  return { ...a, firstName, lastName, name: `${firstName} ${lastName}`.trim() };
}

export function withTitledNames(meet: SportsMeet): SportsMeet {
  return {
    ...meet,
    athletes: meet.athletes.map(titledAthlete),
    events: meet.events.map((e) => ({
      ...e,
      entries: e.entries.map((x) => ({ ...x, athlete: titledAthlete(x.athlete) })),
      results: e.results.map((r) => ({ ...r, athlete: titledAthlete(r.athlete) })),
    })),
  };
}
