// One reading of the school's report preferences, for the settings pages and the report screens
// alike: typenames from the server's answers go, and the older British spellings of the
// behavioural-note keys become the ones the server now reads.

import { isPlainObject, withoutTypenames } from '../data/withoutTypenames';

type Loose = Record<string, unknown>;

const RENAMED: ReadonlyArray<readonly [string, string]> = [
  ['showBehaviouralNote', 'showBehavioralNote'],
  ['defaultBehaviouralNote', 'defaultBehavioralNote'],
];

export function normaliseReportPreferences(prefs: unknown): Loose {
  const clean = withoutTypenames(isPlainObject(prefs) ? prefs : {});
  const remarks = clean.remarksSettings;
  if (isPlainObject(remarks)) {
    const next: Loose = { ...remarks };
    for (const [old, current] of RENAMED) {
      if (!(old in next)) continue;
      if (!(current in next)) next[current] = next[old];
      delete next[old];
    }
    clean.remarksSettings = next;
  }
  return clean;
}
