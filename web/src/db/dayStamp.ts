// A day is stored in one form, the ISO timestamp of its midnight UTC (the server's form), so a
// unique index over a day column compares like with like.

const DAY = /^(\d{4}-\d{2}-\d{2})(?:T.*)?$/;

/**
 * The stored form of a day given as a day key ("2026-03-02"), a timestamp of that day or a
 * Date; any other value is returned as it is.
 */
export function dayStamp(value: unknown): unknown {
  const text =
    value instanceof Date && !Number.isNaN(value.getTime()) ? value.toISOString() : value;
  if (typeof text !== 'string') return value;
  const day = DAY.exec(text.trim())?.[1];
  if (!day) return value;
  const stamp = `${day}T00:00:00.000Z`;
  // A day that does not exist (the 30th of February) is left for the reader to see.
  const parsed = new Date(stamp);
  return !Number.isNaN(parsed.getTime()) && parsed.toISOString() === stamp ? stamp : value;
}
