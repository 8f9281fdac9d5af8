// Lists derived from the store declarations: the tables, labels and sealed stores. A store appears in a list because its declaration says so, never by a second listing.

import type { RoleKey } from '../config/roles';
import { STORE_DECLARATIONS } from './declared';
import type { RoleSync, StoreDeclaration } from './storeDeclaration';

export type SyncRole = 'admin' | 'teacher';
export const SYNC_ROLES: readonly SyncRole[] = ['admin', 'teacher'];

export const tableOf = (declaration: StoreDeclaration): string =>
  declaration.table ?? declaration.name;

/** The name a role syncs a store under. */
export const syncedNameOf = (declaration: StoreDeclaration, sync: RoleSync): string =>
  sync.store ?? declaration.name;

/** Every name a store is known by: its own and the ones a role syncs it under. */
export function namesOf(declaration: StoreDeclaration): string[] {
  const names = [declaration.name];
  for (const role of SYNC_ROLES) {
    const sync = declaration[role];
    const synced = sync && syncedNameOf(declaration, sync);
    if (synced && !names.includes(synced)) names.push(synced);
  }
  return names;
}

/** Declarations by every name they are known by; a name declared twice is refused. */
export function indexByName(declarations: readonly StoreDeclaration[]) {
  const map = new Map<string, StoreDeclaration>();
  for (const declaration of declarations) {
    for (const name of namesOf(declaration)) {
      if (map.has(name)) throw new Error(`The store ${name} is declared twice`);
      map.set(name, declaration);
    }
  }
  return map;
}

const DECLARED = indexByName(STORE_DECLARATIONS);

/** The declaration of a store by any of its names, or undefined for an undeclared name. */
export const declarationOf = (store: string): StoreDeclaration | undefined => DECLARED.get(store);

/** Every declared store name with its local table. */
export const STORE_TABLES: ReadonlyMap<string, string> = new Map(
  [...DECLARED].map(([name, declaration]) => [name, tableOf(declaration)]),
);

/** Store name → the label people read. */
export const STORE_LABELS: ReadonlyMap<string, string> = new Map(
  [...DECLARED].flatMap(([name, d]) => (d.label ? [[name, d.label] as const] : [])),
);

/** The stores each role's database seals, under every name the store is known by. */
export function sealedStoresOf(
  role: RoleKey,
  declarations: readonly StoreDeclaration[] = STORE_DECLARATIONS,
): string[] {
  return declarations.filter((d) => d.sealedFor?.includes(role)).flatMap(namesOf);
}

export const SEALED_STORES_BY_ROLE: Readonly<Record<RoleKey, readonly string[]>> = {
  admin: sealedStoresOf('admin'),
  teacher: sealedStoresOf('teacher'),
  'non-teaching-staff': sealedStoresOf('non-teaching-staff'),
};
