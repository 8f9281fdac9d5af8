import {
  ADMIN_STORE_OPERATIONS,
  PLAIN_READS,
  TEACHER_STORE_OPERATIONS,
} from '@tvh/common/stores/storeOperations';
import { STORE_DECLARATIONS } from '@tvh/common/stores/declared/index';
import { filterFieldsOf, recordTypeOf } from '../../graphql/storeTypes.js';
import { storageName } from '../../storageName.js';
import { RANGES, READ_CONTROLS } from '../../sync/filters.js';
import { syncOperations } from '../../sync/operationTable.js';

// The declarations of every store's generic pull, push and plain read, written from the same
// table the resolvers are made from (sync.ts): a pull answers a page of the store's records,
// or of whole JSON values where the store's pull takes them so; a push answers what became of
// each change; a plain read a numbered page. A page's items are never null: each is a record, or
// a removal carrying the record's id, which the schema types as the record's change where the
// record's type would call one of its fields never null (changeTypes.ts).

/** The result type of a pull of the store's records. */
export const pullTypeOf = (store: string) => `${recordTypeOf(storageName(store))}Changes`;
/** The result type of a pull whose records arrive as whole JSON values. */
export const JSON_PULL_TYPE = 'JsonChanges';
/** The result type of a store's plain read. */
export const readTypeOf = (store: string) => `${recordTypeOf(store)}Page`;

const PULLED_AS_JSON = new Set(
  [...ADMIN_STORE_OPERATIONS, ...TEACHER_STORE_OPERATIONS]
    .filter((row) => row.selection === null)
    .map((row) => row.pullField),
);

/** The result type of the pull answered under this root field. */
export const pullResultOf = (field: string, store: string) =>
  PULLED_AS_JSON.has(field) ? JSON_PULL_TYPE : pullTypeOf(store);

/** The page types of the pulls that list records: their items may be removals. */
export function pullPageTypes(): ReadonlySet<string> {
  return new Set(
    [...syncOperations()]
      .filter(
        ([field, op]) => op.kind === 'pull' && pullResultOf(field, op.store) !== JSON_PULL_TYPE,
      )
      .map(([field, op]) => pullResultOf(field, op.store)),
  );
}

/**
 * The fields of a plain read's input: the paging, sorting and search it steers by, and each field
 * of its store's records it filters by (sync/filters.ts), with the date ranges of a dated store.
 * Several reads may share one input type: it takes the fields of each, which must agree.
 */
function readInputFields(store: string): Map<string, string> {
  const declaration = STORE_DECLARATIONS.find((d) => d.name === storageName(store));
  if (!declaration) throw new Error(`No store declaration for the read of ${store}`);
  const fields = filterFieldsOf(declaration);
  for (const [key, range] of Object.entries(RANGES))
    if (fields.has(range.field)) fields.set(key, 'String');
  for (const [key, type] of Object.entries(READ_CONTROLS)) fields.set(key, type);
  return fields;
}

function addReadInput(inputs: Map<string, Map<string, string>>, name: string, store: string) {
  const fields = inputs.get(name) ?? new Map<string, string>();
  for (const [field, type] of readInputFields(store)) {
    const had = fields.get(field);
    if (had && had !== type)
      throw new Error(`${name}.${field} is ${had} for one read and ${type} for another`);
    fields.set(field, type);
  }
  inputs.set(name, fields);
}

const inputTypeDef = (name: string, fields: Map<string, string>) =>
  `input ${name} {\n${[...fields].map(([f, t]) => `  ${f}: ${t}`).join('\n')}\n}`;

const pageOf = (name: string, items: string, more: string) =>
  `type ${name} {\n  items: ${items}\n  ${more}\n}`;

/**
 * The SDL of the generic store operations, but for the reads a domain answers its own way; and the
 * input of every plain read, a domain's own too, which filters by the store's fields as the
 * generic read does (a domain extends it with any other field its read takes).
 */
export function syncTypeDefs(replaced: ReadonlySet<string>): string {
  const inputOfRead = new Map(PLAIN_READS.map((read) => [read.field, read.inputType]));
  const types = new Map<string, string>();
  const inputs = new Map<string, Map<string, string>>();
  const query: string[] = [];
  const mutation: string[] = [];
  types.set(
    JSON_PULL_TYPE,
    pageOf(JSON_PULL_TYPE, '[JSON!]', 'hasMore: Boolean\n  cursor: String\n  lastSync: String'),
  );
  for (const [field, op] of syncOperations()) {
    if (op.kind === 'pull') {
      const type = pullResultOf(field, op.store);
      const record = recordTypeOf(storageName(op.store));
      if (!types.has(type))
        types.set(
          type,
          pageOf(type, `[${record}!]`, 'hasMore: Boolean\n  cursor: String\n  lastSync: String'),
        );
      query.push(`  ${field}(input: SyncInput): ${type}`);
    } else if (op.kind === 'push') {
      mutation.push(`  ${field}(input: SyncMutationInput): SyncMutationResult`);
    } else {
      const type = readTypeOf(op.store);
      const record = recordTypeOf(storageName(op.store));
      if (!types.has(type))
        types.set(
          type,
          pageOf(type, `[${record}!]`, 'total: Int\n  page: Int\n  limit: Int\n  hasMore: Boolean'),
        );
      const input = inputOfRead.get(field)!.replace(/!$/, '');
      addReadInput(inputs, input, op.store);
      if (!replaced.has(field)) query.push(`  ${field}(input: ${input}): ${type}`);
    }
  }
  return [
    ...types.values(),
    ...[...inputs].map(([name, fields]) => inputTypeDef(name, fields)),
    `extend type Query {\n${query.join('\n')}\n}`,
    `extend type Mutation {\n${mutation.join('\n')}\n}`,
  ].join('\n\n');
}
