// One reading of the school's report preferences, for the settings page and the report settings
// page alike: typenames from the server's answers go, and the older British spellings of the
// behavioural-note keys become the ones the server now reads.

type Loose = Record<string, unknown>;

const isPlainObject = (v: unknown): v is Loose => !!v && typeof v === 'object' && !Array.isArray(v);

/** A copy without `__typename` at any depth. */
export function withoutTypenames<T>(value: T): T {
  if (Array.isArray(value)) return value.map((v) => withoutTypenames(v)) as T;
  if (!isPlainObject(value)) return value;
  const out: Loose = {};
  for (const [k, v] of Object.entries(value)) {
    if (k !== '__typename') out[k] = withoutTypenames(v);
  }
  return out as T;
}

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
