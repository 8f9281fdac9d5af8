import { catalogOperations } from './catalog';
import { createDbContext, type DbContext, type DbOptions } from './context';
import { lifecycleOperations } from './lifecycle';
import { metaOperations } from './meta';
import { SENSITIVE_COLUMNS } from './sensitiveColumns';
import { TEACHER_SCOPED_STORES } from './teacherScope';

export type { SqlHandle, Row, SqlValue } from './connection';
export type { DbContext, DbLogger, DbOptions, StoreResolver } from './context';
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
    TEACHER_SCOPED_STORES,
  };
}

export function createDb(options: DbOptions = {}) {
  return composeDb(createDbContext({ sensitiveColumns: SENSITIVE_COLUMNS, ...options }));
}

export type Db = ReturnType<typeof composeDb>;

/** The page's single database service. */
export const DB: Db = createDb();
