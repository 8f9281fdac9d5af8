// How far the server's clock is from this computer's. Differences under two minutes are noise
// (a date header's or a token's one-second resolution, the answer's own time on the way and
// the work done before its time is read), so they count as none.

export const CLOCK_TOLERANCE_MS = 120_000;

/** Milliseconds to add to this computer's clock to get the server's. */
export function clockOffset(serverMs: number, localMs: number): number {
  const offset = serverMs - localMs;
  return Math.abs(offset) < CLOCK_TOLERANCE_MS ? 0 : offset;
}
