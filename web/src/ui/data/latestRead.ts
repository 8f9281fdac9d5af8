// Reads of the same thing that run side by side can answer out of order: an older read that
// answers last would put back what a newer one already replaced.

/**
 * Returns `begin`: call it as a read starts, and the function it gives back tells, once the read
 * has answered, whether that read is still the latest one begun (only then show its answer).
 */
export function latestRead(): () => () => boolean {
  let generation = 0;
  return () => {
    const mine = ++generation;
    return () => mine === generation;
  };
}
