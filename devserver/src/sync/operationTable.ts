import {
  ADMIN_STORE_OPERATIONS,
  PLAIN_READS,
  TEACHER_STORE_OPERATIONS,
  type StoreOperations,
} from '@tvh/common/stores/storeOperations';
import type { Role } from '../auth/jwt.js';

export type SyncKind = 'pull' | 'push' | 'read';

export interface SyncOperation {
  kind: SyncKind;
  /** The client's store name, as in the configuration lists. */
  store: string;
  roles: Role[];
}

function add(map: Map<string, SyncOperation>, field: string, op: SyncOperation) {
  const known = map.get(field);
  if (known) {
    if (!known.roles.includes(op.roles[0])) known.roles.push(...op.roles);
  } else map.set(field, { ...op, roles: [...op.roles] });
}

function addRows(map: Map<string, SyncOperation>, rows: readonly StoreOperations[], role: Role) {
  for (const row of rows) {
    add(map, row.pullField, { kind: 'pull', store: row.store, roles: [role] });
    if (row.pushField) add(map, row.pushField, { kind: 'push', store: row.store, roles: [role] });
  }
}

/**
 * Every sync operation by its root field, from the one shared table of stores and operations:
 * pulls and pushes belong to the role whose list names them; a plain read serves both roles.
 */
export function syncOperations(): Map<string, SyncOperation> {
  const map = new Map<string, SyncOperation>();
  addRows(map, ADMIN_STORE_OPERATIONS, 'admin');
  addRows(map, TEACHER_STORE_OPERATIONS, 'teacher');
  for (const read of PLAIN_READS) {
    const row = [...ADMIN_STORE_OPERATIONS, ...TEACHER_STORE_OPERATIONS].find(
      (r) => r.read === read.operation,
    );
    if (row) add(map, read.field, { kind: 'read', store: row.store, roles: ['admin'] });
    if (row) add(map, read.field, { kind: 'read', store: row.store, roles: ['teacher'] });
  }
  // Non-teaching staff keep no stores, but filter their attendance history by the sessions.
  map.get('sessions')?.roles.push('non-teaching-staff');
  return map;
}
