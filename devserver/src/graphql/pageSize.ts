// How a request says how many items a list answer holds, read one way for the cost estimate
// and for the resolvers that page: a page size the estimate reads as one item while a resolver
// reads it as a thousand would let a request through at a thousand times its weighed cost.

/** The largest page any operation answers: a larger page size asks for no more than this. */
export const MAX_PAGE_SIZE = 1_000;

/** Arguments (or input fields, at any depth) that say how many items a list answer holds. */
export const PAGE_SIZE_KEYS: readonly string[] = ['limit', 'first', 'last', 'pageSize', 'take'];

/** A count as it was sent: a number, or text that reads as one ("1000"); null for anything else. */
export function countOf(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value !== 'string' || value.trim() === '') return null;
  const n = Number(value);
  return Number.isFinite(n) ? n : null;
}

/**
 * The page size a resolver serves: the count sent, as a whole number from 1 to `max`, else
 * `fallback` (nothing sent, or nothing that reads as a count of at least one).
 */
export function pageSizeFrom(value: unknown, fallback: number, max = MAX_PAGE_SIZE): number {
  const n = countOf(value);
  if (n === null || n < 1) return fallback;
  return Math.min(Math.floor(n), max);
}

/**
 * The most items a field's arguments can ask for, as the estimate weighs them: every page-size
 * key at any depth of the arguments, read as the resolvers read it. A key sent with a value that
 * reads as no count leaves the size to the resolver, so it counts as the largest page. Null when
 * the arguments name no page size at all.
 */
export function askedPageSize(args: Record<string, unknown>): number | null {
  let size: number | null = null;
  const consider = (value: unknown) => {
    if (value === undefined || value === null) return;
    const n = countOf(value);
    const asked = n === null ? MAX_PAGE_SIZE : Math.min(Math.max(Math.floor(n), 1), MAX_PAGE_SIZE);
    size = Math.max(size ?? 1, asked);
  };
  const seen = new Set<unknown>();
  const walk = (value: unknown) => {
    if (!value || typeof value !== 'object' || seen.has(value)) return;
    seen.add(value);
    if (Array.isArray(value)) return value.forEach(walk);
    for (const [key, inner] of Object.entries(value as Record<string, unknown>)) {
      if (PAGE_SIZE_KEYS.includes(key)) consider(inner);
      walk(inner);
    }
  };
  walk(args);
  return size;
}
