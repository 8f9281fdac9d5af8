// The server gives list items their ids and owns the type names: a saved part carries neither.

export function withoutIds(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(withoutIds);
  if (!value || typeof value !== 'object') return value;
  return Object.fromEntries(
    Object.entries(value)
      .filter(([key]) => key !== '__typename' && key !== 'id')
      .map(([key, v]) => [key, withoutIds(v)]),
  );
}
