// Mutation answers of the online-only attendance pages: an answer carrying errors throws, so a
// page shows one text for it (`serverErrorText`) whatever way it failed.

/** Runs a mutation answer; an answer carrying errors throws, so callers show one text. */
export async function answered<T>(
  pending: Promise<{ data?: T | null; errors?: ReadonlyArray<{ message?: unknown }> }>,
): Promise<T> {
  const answer = await pending;
  if (answer.errors?.length) throw answer;
  return (answer.data ?? {}) as T;
}
