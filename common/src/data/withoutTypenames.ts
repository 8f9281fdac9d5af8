// Server answers carry the client's type names; records kept locally or sent back never do.

type Loose = Record<string, unknown>;

export const isPlainObject = (v: unknown): v is Loose =>
  !!v && typeof v === 'object' && !Array.isArray(v);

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
