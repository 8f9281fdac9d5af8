import { catalogOperations } from './catalog';
import { createDbContext, type DbContext, type DbOptions } from './context';
import { lifecycleOperations } from './lifecycle';
import { metaOperations } from './meta';
import { TEACHER_SCOPED_STORES } from '@tvh/common/stores/teacherScope';
import { recordOperations } from './recordLayer';

export type { SqlHandle, Row } from './connection';
export type { DbContext, DbLogger, DbOptions } from './context';
export { createDbContext, NOT_INITIALISED } from './context';

/**
 * The database service over one context. Each operation module takes the shared context and
 * returns its operations; a new module is added by spreading its operations in here.
 */
export function composeDb(ctx: DbContext) {
  return {
    ...lifecycleOperations(ctx),
    ...metaOperations(ctx),
    ...catalogOperations(ctx),
    ...recordOperations(ctx),
    TEACHER_SCOPED_STORES,
  };
}

export function createDb(options: DbOptions = {}) {
  return composeDb(createDbContext(options));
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
export { isLockedError } from './errors';
export { isTempId } from './queueRules';
export type { PageResult } from './reads';
export type { WriteOptions } from './writes';
