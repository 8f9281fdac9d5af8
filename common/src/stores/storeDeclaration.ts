// The shape of a store's one declaration: everything the page and the server need to know about
// a local store, from its label to the fields each role's pull brings. Every store list (tables,
// sealed stores, sync lists, labels, the export) and every record selection derives from these.

import type { RoleKey } from '../config/roles';
import type { StoreShape } from './storeShape';

/** Which fields of the store's field list an operation selects: all when absent. */
export type FieldPick =
  /** Only these fields (dotted paths; a path names its whole sub-selection). */
  | { readonly only: readonly string[] }
  /** Every field but these. */
  | { readonly omit: readonly string[] };

/** How one role keeps the store in step with the server. */
export interface RoleSync {
  /** The server's names follow from it: `Get<stem>Changes`, `Sync<stem>`. */
  readonly stem: string;
  /** The name this role's pulls and pushes send, where it is not the store's own. */
  readonly store?: string;
  /** The role only pulls: its queued changes are never sent. */
  readonly pullOnly?: true;
  /** `fetch` sends the store's plain read rather than the pull query. */
  readonly fetchByRead?: true;
  /** The server sends each page's records as one JSON value, kept as they come. */
  readonly asJson?: true;
  readonly pick?: FieldPick;
  /** Only where the server's names break the pattern of the stem. */
  readonly names?: {
    readonly pullField?: string;
    readonly push?: string;
    readonly pushField?: string;
  };
}

/** The plain paged read a screen's `fetch` may send for the store. */
export interface PlainReadDeclaration {
  readonly operation: string;
  readonly field: string;
  /** Type of the `$input` variable, exactly as the server declares it. */
  readonly inputType: string;
  readonly pick?: FieldPick;
}

export interface StoreDeclaration {
  /** Local store name, also sent as `storeName` in every pull and push. */
  readonly name: string;
  /** What every sync message and the Sync Centre call it. */
  readonly label?: string;
  /** Local table, where it is not the store's own name. */
  readonly table?: string;
  /** Roles whose copy of the records is sealed in envelopes. */
  readonly sealedFor?: readonly RoleKey[];
  /** A teacher's database holds these records only for the teacher's own classes. */
  readonly teacherScoped?: true;
  /** Every field any role's pull or the plain read selects (selection notation). */
  readonly fields?: string;
  readonly admin?: RoleSync;
  readonly teacher?: RoleSync;
  readonly read?: PlainReadDeclaration;
  /** Every field a record keeps and the keys kept once: what the server and each table hold. */
  readonly shape?: StoreShape;
}
