/**
 * How deep a request's JSON may nest. The application's deepest variables (a class timetable's
 * week inside a push) nest about ten levels; far deeper input only exhausts the stack of code
 * that walks it (the request log's redaction, the resolvers).
 */
export const MAX_JSON_DEPTH = 64;

/** Whether the value nests deeper than `max` levels, counted without recursion. */
export function nestsDeeperThan(value: unknown, max = MAX_JSON_DEPTH): boolean {
  const pending: [unknown, number][] = [[value, 0]];
  while (pending.length) {
    const [item, depth] = pending.pop() as [unknown, number];
    if (!item || typeof item !== 'object') continue;
    if (depth >= max) return true;
    for (const child of Object.values(item)) pending.push([child, depth + 1]);
  }
  return false;
}

/**
 * Why a GraphQL request body cannot be served, or null when it can: it must be one JSON
 * object, its variables an object when given, and it must not nest without end.
 */
export function graphqlBodyProblem(body: unknown): string | null {
  if (!body || typeof body !== 'object' || Array.isArray(body))
    return 'The request body must be a JSON object with a query.';
  const { variables } = body as Record<string, unknown>;
  if (
    variables !== undefined &&
    variables !== null &&
    (typeof variables !== 'object' || Array.isArray(variables))
  )
    return 'The variables must be a JSON object.';
  if (nestsDeeperThan(body)) return `The request nests deeper than ${MAX_JSON_DEPTH} levels.`;
  return null;
}
