import type { DocumentNode } from 'graphql';
import {
  ADMIN_STORE_OPERATIONS,
  PLAIN_READS,
  STAFF_STORE_OPERATIONS,
  STORE_OPERATIONS_BY_ROLE,
  TEACHER_STORE_OPERATIONS,
  type StoreOperations,
} from '@tvh/common/stores/storeOperations';
import { plainReadDocument, pullDocument, pushDocument } from './syncDocuments';
import {
  ON_ATTENDANCE_STATS_UPDATE,
  ON_ATTENDANCE_UPDATE,
  ON_STORES_CHANGED,
} from './liveDocuments';
import {
  CHANGE_QUESTION_STATUS,
  INFO_UPDATE,
  QUESTION_DELETE,
  SEND_NOTIFICATION,
} from './sharedMutations';

/** One store of a role's sync list, with the documents the sync engine sends for it. */
export interface SyncConfig {
  readonly storeName: string;
  /** Pull query and the field its result arrives under. */
  readonly syncQuery: DocumentNode;
  readonly syncName: string;
  /** Push mutation, or null: the store is pull-only and its queued changes are never sent. */
  readonly syncMutation: DocumentNode | null;
  readonly syncMutationName: string | null;
  /** What `fetch` sends (the plain read, else the pull query) and the field it reads. */
  readonly query: DocumentNode;
  readonly queryName: string;
}

export type SyncRole = keyof typeof STORE_OPERATIONS_BY_ROLE;

function buildLibrary(): ReadonlyMap<string, DocumentNode> {
  const docs = new Map<string, DocumentNode>();
  for (const row of [...ADMIN_STORE_OPERATIONS, ...TEACHER_STORE_OPERATIONS]) {
    docs.set(row.pull, pullDocument(row.pull, row.pullField, row.selection));
    if (row.push !== null && row.pushField !== null) {
      docs.set(row.push, pushDocument(row.push, row.pushField));
    }
  }
  for (const read of PLAIN_READS) docs.set(read.operation, plainReadDocument(read));
  const named: Array<[string, DocumentNode]> = [
    ['OnStoresChanged', ON_STORES_CHANGED],
    ['OnAttendanceUpdate', ON_ATTENDANCE_UPDATE],
    ['OnAttendanceStatsUpdate', ON_ATTENDANCE_STATS_UPDATE],
    ['changeQuestionStatus', CHANGE_QUESTION_STATUS],
    ['infoUpdate', INFO_UPDATE],
    ['SendNotification', SEND_NOTIFICATION],
    ['questionDelete', QUESTION_DELETE],
  ];
  for (const [name, doc] of named) docs.set(name, doc);
  return docs;
}

/** Every document of the library by operation name. */
export const OPERATIONS: ReadonlyMap<string, DocumentNode> = buildLibrary();

export function operationDocument(name: string): DocumentNode {
  const doc = OPERATIONS.get(name);
  if (doc === undefined) throw new Error(`Unknown operation: ${name}`);
  return doc;
}

export function buildSyncConfigs(rows: readonly StoreOperations[]): SyncConfig[] {
  return rows.map((row) => ({
    storeName: row.store,
    syncQuery: operationDocument(row.pull),
    syncName: row.pullField,
    syncMutation: row.push === null ? null : operationDocument(row.push),
    syncMutationName: row.pushField,
    query: operationDocument(row.read ?? row.pull),
    queryName: row.readField,
  }));
}

export const adminSyncConfigs = (): SyncConfig[] => buildSyncConfigs(ADMIN_STORE_OPERATIONS);
export const teacherSyncConfigs = (): SyncConfig[] => buildSyncConfigs(TEACHER_STORE_OPERATIONS);
export const staffSyncConfigs = (): SyncConfig[] => buildSyncConfigs(STAFF_STORE_OPERATIONS);

export function syncConfigsForRole(role: SyncRole): SyncConfig[] {
  return buildSyncConfigs(STORE_OPERATIONS_BY_ROLE[role]);
}
