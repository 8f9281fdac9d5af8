// Crypto calls are asynchronous and run beside each other: a few in flight at once take a
// fraction of the time of one after another, while a bound keeps a long list from holding
// thousands of buffers at once.

/**
 * Sealed texts opened at once. Each opening waits on Web Crypto calls, whose answers come after
 * a trip through the crypto queue: a page of records (50) opens in about the time of one, not
 * of seven rounds of eight.
 */
export const OPENED_AT_ONCE = 64;

/** Maps the items with at most `limit` calls of `fn` in flight, keeping their order. */
export async function boundedMap<T, R>(
  items: readonly T[],
  fn: (item: T, index: number) => Promise<R>,
  limit = 8,
): Promise<R[]> {
  const out: R[] = new Array<R>(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const i = next++;
      out[i] = await fn(items[i], i);
    }
  };
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
  return out;
}
