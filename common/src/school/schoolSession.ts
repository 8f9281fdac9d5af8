// Where a school record keeps its current session: the local row's `sessionId`, or `session`
// as the server sends it (an id or the session itself).
type Loose = Record<string, unknown> | null | undefined;

export function sessionIdOf(school: Loose): string | null {
  if (!school) return null;
  const session = school.session as Loose | string;
  const id =
    school.sessionId ?? (session && typeof session === 'object' ? session.id : session) ?? null;
  return typeof id === 'string' && id !== '' ? id : null;
}
