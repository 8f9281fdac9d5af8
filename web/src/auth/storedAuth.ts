// The signed-in user kept in local storage `auth`: {id, name, type}. Text that does not parse,
// or holds no id, counts as nobody signed in.
import { isRoleKey, type RoleKey } from '@tvh/common/config/roles';

export interface StoredAuth {
  id: string;
  name: string;
  /** The role key when it is one of the known roles, else null. */
  type: RoleKey | null;
}

export function readStoredAuth(
  storage: Pick<Storage, 'getItem'> | undefined = globalThis.localStorage,
): StoredAuth | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(storage?.getItem('auth') ?? 'null');
  } catch {
    return null;
  }
  if (!parsed || typeof parsed !== 'object') return null;
  const { id, name, type } = parsed as Record<string, unknown>;
  if (typeof id !== 'string' || id === '') return null;
  return {
    id,
    name: typeof name === 'string' ? name : '',
    type: isRoleKey(type) ? type : null,
  };
}
