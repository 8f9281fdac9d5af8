import { catalogOperations } from './catalog';
import { createDbContext, type DbContext, type DbOptions } from './context';
import { lifecycleOperations } from './lifecycle';
import { metaOperations } from './meta';
import { SENSITIVE_COLUMNS } from './sensitiveColumns';
import { TEACHER_SCOPED_STORES } from './teacherScope';
import { createRecordLayer } from './recordLayer';
import { objectOf, tableNameOf } from './stores';
import type { Clock } from './clock';

export type { SqlHandle, Row, SqlValue } from './connection';
export type { DbContext, DbLogger, DbOptions, StoreResolver } from './context';
export { createDbContext, NOT_INITIALISED } from './context';

/**
 * The database service over one context. Each operation module takes the shared context and
 * returns its operations; a new module is added by spreading its operations in here.
 */
export function composeDb(ctx: DbContext, options: { clock?: Clock } = {}) {
  return {
    ...lifecycleOperations(ctx),
    ...metaOperations(ctx),
    ...catalogOperations(ctx),
    ...createRecordLayer(ctx, options.clock).operations,
    TEACHER_SCOPED_STORES,
  };
}

/** Store names resolve through the store map. */
export const STORE_RESOLVER = { objectOf, tableNameOf };

export function createDb(options: DbOptions & { clock?: Clock } = {}) {
  const { clock, ...rest } = options;
  return composeDb(
    createDbContext({ sensitiveColumns: SENSITIVE_COLUMNS, stores: STORE_RESOLVER, ...rest }),
    { clock },
  );
}

export type Db = ReturnType<typeof composeDb>;

/** The page's single database service. */
export const DB: Db = createDb();

export {
  STORE_MAP,
  ADMIN_ENCRYPTED_STORES,
  TEACHER_ENCRYPTED_STORES,
  STAFF_ENCRYPTED_STORES,
} from './stores';
export { buildStoreFilter, type SqlFilter } from './storeFilter';
export { isTempId } from './queueRules';
export type { PageResult } from './reads';
