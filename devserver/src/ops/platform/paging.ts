import type { RecordData } from '../../records.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';

const DEFAULT_LIMIT = 50;
const MAX_LIMIT = 1000;

function positiveInt(value: unknown, fallback: number): number {
  const n = typeof value === 'string' ? Number(value) : value;
  return typeof n === 'number' && Number.isInteger(n) && n > 0 ? n : fallback;
}

/** One page of a plain read: {items, total, page, limit, hasMore}. */
export function pageOf(items: RecordData[], input: Record<string, unknown>) {
  const limit = pageSizeFrom(input.limit, DEFAULT_LIMIT, MAX_LIMIT);
  const page = positiveInt(input.page, 1);
  const start = (page - 1) * limit;
  return {
    items: items.slice(start, start + limit),
    total: items.length,
    page,
    limit,
    hasMore: start + limit < items.length,
  };
}
