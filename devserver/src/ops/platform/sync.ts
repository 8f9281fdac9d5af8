import type { RequestCtx } from '../../appTypes.js';
import type { FieldInfo, RootField, RootFields } from '../../graphql/execute.js';
import { collectFields } from '../../graphql/project.js';
import { storageName } from '../../storageName.js';
import { checkAuth, inputOf, typeNameOf } from '../../sync/common.js';
import { derivedSources, withDerivedFields } from '../../sync/derived.js';
import { indexedFilterOf } from '../../recordRefs.js';
import { applyFilters } from '../../sync/filters.js';
import { syncOperations, type SyncOperation } from '../../sync/operationTable.js';
import { pageOf } from './paging.js';
import { pullPage } from '../../sync/pull.js';
import { push } from '../../sync/push.js';
import { scopeFor } from '../../sync/scope.js';
import { requireOwnSchool, requireRole } from './guard.js';
import { pullResultOf, readTypeOf } from './syncTypeDefs.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';

/**
 * Whether the pull's `items` can carry the deletion mark: a selection without `_deleted` would
 * receive a deleted record as a live one. A JSON-valued `items` sends whole records, mark and all.
 */
export function selectsDeletionMark(info: Pick<FieldInfo, 'field' | 'fragments' | 'variables'>) {
  const ctx = { fragments: info.fragments, variables: info.variables, resolveRef: () => null };
  const set = info.field.selectionSet;
  if (!set) return false;
  return collectFields(set, ctx)
    .filter((f) => f.name.value === 'items')
    .some((items) =>
      items.selectionSet
        ? collectFields(items.selectionSet, ctx).some((f) => f.name.value === '_deleted')
        : true,
    );
}

/** Records the derived fields of a page of `store` read: their source stores, whole. */
function derivedReads(ctx: RequestCtx, store: string, school: string): number {
  return derivedSources(store).reduce((n, s) => n + ctx.app.records.count(s, { school }), 0);
}

/**
 * A pull reads its page through the sequence index, a slice just past it; filters or a
 * teacher's scope may take it through the whole store to fill the page.
 */
function pullReads(op: SyncOperation) {
  return (args: Record<string, unknown>, ctx: RequestCtx) => {
    const school = ctx.claims?.school;
    if (!school) return 0;
    const store = storageName(op.store);
    const input = inputOf(args);
    const stored = ctx.app.records.count(store, { school });
    const limit = pageSizeFrom(input.limit, 50, 500);
    const whole = !!input.filters || ctx.claims?.role !== 'admin';
    return (whole ? stored : Math.min(stored, limit + 1)) + derivedReads(ctx, store, school);
  };
}

/** A plain read takes every record of the school's store, or those of its indexed filter. */
function readReads(op: SyncOperation) {
  return (args: Record<string, unknown>, ctx: RequestCtx) => {
    const school = ctx.claims?.school;
    if (!school) return 0;
    const store = storageName(op.store);
    const matching = indexedFilterOf(inputOf(args));
    return ctx.app.records.count(store, { school, matching }) + derivedReads(ctx, store, school);
  };
}

function pullField(field: string, op: SyncOperation): RootFields<RequestCtx>[string] {
  const type = pullResultOf(field, op.store);
  return {
    type,
    reads: pullReads(op),
    resolve: (args, ctx, info) => {
      const claims = requireRole(ctx, ...op.roles);
      const input = inputOf(args);
      checkAuth(claims, input.auth);
      return pullPage(ctx.app, ctx, claims, op.store, input, {
        tombstones: selectsDeletionMark(info),
        itemType: ctx.app.published.itemTypeOf(type),
      });
    },
  };
}

function pushField(op: SyncOperation): RootFields<RequestCtx>[string] {
  return {
    type: 'SyncMutationResult',
    resolve: (args, ctx, info) => {
      const claims = requireRole(ctx, ...op.roles);
      const input = inputOf(args);
      checkAuth(claims, input.auth);
      const answer = ctx.app.control.takePushAnswer(info.operationName, op.store);
      // A computer's offline changes: the ledger names the channel beside the person.
      return ctx.app.writer.actAs({ claims, via: 'SYNC' }, () =>
        push(ctx.app, claims, op.store, input, answer),
      );
    },
  };
}

function readField(op: SyncOperation): RootFields<RequestCtx>[string] {
  const typename = typeNameOf(op.store);
  return {
    type: readTypeOf(op.store),
    reads: readReads(op),
    resolve: (args, ctx) => {
      const claims = requireRole(ctx, ...op.roles);
      const input = inputOf(args);
      requireOwnSchool(claims, input.school);
      const scope = scopeFor(ctx.app, claims, op.store);
      const records = ctx.app.records
        .list(storageName(op.store), { school: claims.school, matching: indexedFilterOf(input) })
        .map((r) => r.data)
        .filter(scope);
      const page = pageOf(applyFilters(records, input), input);
      const items = withDerivedFields(ctx.app, storageName(op.store), claims.school, page.items);
      return { ...page, items: items.map((r) => ({ ...r, __typename: typename })) };
    },
  };
}

/** The pull, push and plain-read operation of every store of both configuration lists. */
export function syncFields(): { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } {
  const query: RootFields<RequestCtx> = {};
  const mutation: RootFields<RequestCtx> = {};
  for (const [field, op] of syncOperations()) {
    if (op.kind === 'pull') query[field] = pullField(field, op);
    else if (op.kind === 'read') query[field] = readField(op);
    else mutation[field] = pushField(op);
  }
  return { query, mutation };
}

/** A store's generic read, for a domain that answers the read its own way on top of it. */
export function genericRead(field: string): RootField<RequestCtx> {
  const read = syncFields().query[field];
  if (!read) throw new Error(`No store operation reads "${field}".`);
  return read;
}
