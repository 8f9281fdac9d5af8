// Which staff permissions the signed-in teacher or staff member holds, from the server's answer,
// this computer's copy of the last answer, or the own record, in that order.

/** The local storage key of the last permission list the server gave this person. */
export function permissionCacheKey(id: string): string {
  return `staffPermissions:${id}`;
}

export function readCachedPermissions(storage: Storage, id: string | null): unknown[] | null {
  if (!id) return null;
  try {
    const parsed: unknown = JSON.parse(storage.getItem(permissionCacheKey(id)) ?? 'null');
    return Array.isArray(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

export function writeCachedPermissions(storage: Storage, id: string | null, list: unknown[]) {
  if (!id) return;
  try {
    storage.setItem(permissionCacheKey(id), JSON.stringify(list));
  } catch {
    // A full or refused storage only costs the offline copy.
  }
}

/** The first source that is a list, every entry as upper-case text. */
export function resolvePermissions(sources: readonly unknown[]): string[] | null {
  const list = sources.find((s): s is unknown[] => Array.isArray(s));
  return list ? list.map((p) => String(p).toUpperCase()) : null;
}

/** A name or a list of names; holding any one of them suffices. */
export type PermissionNeed = string | readonly string[];

export function holdsAny(held: readonly string[], need: PermissionNeed): boolean {
  const names = typeof need === 'string' ? [need] : need;
  return names.some((n) => held.includes(n.toUpperCase()));
}
