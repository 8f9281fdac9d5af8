import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import type { PushAnswer } from '../control.js';
import { badInput } from '../graphql/errors.js';
import { isServerId } from '../ids.js';
import { storageName } from '../storageName.js';
import type { RecordData } from '../records.js';
import { REF_STORES, withMappedRef } from './entryRefs.js';
import { rewriteReferences } from './references.js';
import { createChange } from './pushCreate.js';
import {
  conflict,
  PushContext,
  type CheckedChange,
  type ConflictEntry,
  type Outcome,
} from './pushContext.js';
import { deleteChange } from './pushDelete.js';
import { updateChange } from './pushUpdate.js';

/** Why the change's base version or base update time cannot be read, or null. */
function baseProblem(c: Record<string, unknown>): string | null {
  const version = c.baseVersion;
  if (version !== undefined && version !== null) {
    if (typeof version !== 'number' || !Number.isInteger(version) || version < 0)
      return 'The base version must be a whole number.';
  }
  const updatedAt = c.baseUpdatedAt;
  if (updatedAt !== undefined && updatedAt !== null) {
    if (typeof updatedAt !== 'string') return 'The base update time must be a date and time.';
  }
  return null;
}

/**
 * The record data a create or an update carries, its references mapped to server ids and its
 * password kept apart; or the answer that refuses it or makes it wait.
 */
function givenFields(
  p: PushContext,
  c: Record<string, unknown>,
  key: string,
  id: string | null,
): { fields: RecordData; password: unknown } | Outcome {
  const data = c.data;
  if (!data || typeof data !== 'object' || Array.isArray(data))
    return conflict(key, 'REJECTED', 'The change carries no record data.');
  const refs = rewriteReferences(p.store, data as RecordData, (t) => p.mapped(t));
  if (!refs.ok)
    return conflict(
      key,
      'DEFERRED',
      `Waiting for the record ${refs.tempId} (${refs.field}) to reach the server first.`,
    );
  const fields = REF_STORES.includes(p.store)
    ? withMappedRef(refs.data, (t) => p.mapped(t))
    : { ...refs.data };
  if (typeof fields.school === 'string' && isServerId(fields.school) && fields.school !== p.school)
    return conflict(key, 'REJECTED', 'A record can only belong to your own school.');
  const password = fields.password;
  delete fields.password;
  if (password !== undefined && (typeof password !== 'string' || password.length < 6))
    return conflict(key, 'REJECTED', 'A password must be at least 6 characters.');
  const role = p.write.account?.role;
  if (
    role &&
    typeof fields.email === 'string' &&
    p.app.credentials.takenByOther(role, fields.email, id)
  )
    return conflict(key, 'REJECTED', 'Another account already uses this e-mail address.');
  return { fields, password };
}

/**
 * Checks one change and writes it if accepted. Answered at once, unless the change must wait
 * for an account's password hash: then a promise of its answer, written after the hash.
 *
 * Only what every change shares is decided here (its ids, temporary ids, versions and
 * conflicts, scope); the store's part (its rule, keys, the write and what follows from it) is
 * the store's write, the one its operations call.
 */
function applyChange(p: PushContext, change: unknown): Outcome | Promise<Outcome> {
  if (!change || typeof change !== 'object' || Array.isArray(change))
    return conflict('', 'REJECTED', 'A change must be an object.');
  const c = change as Record<string, unknown>;
  const tempId = typeof c.tempId === 'string' && c.tempId ? c.tempId : null;
  const given = typeof c.id === 'string' && c.id ? c.id : null;
  const key = given ?? tempId ?? '';
  const changeId = typeof c.changeId === 'string' && c.changeId ? c.changeId : null;
  if (!changeId) return conflict(key, 'REJECTED', 'The change has no changeId.');
  // The same change twice in one push answers twice alike; another change under an id
  // already used in this push would be taken for the first and lost.
  if (!p.firstUseOf(changeId, c))
    return conflict(key, 'REJECTED', 'Another change of this push has the same changeId.');

  // A resend of a change already applied (its answer was lost) answers as before, also when
  // the client has since re-keyed temporary ids inside it: applying it again would lay the
  // old values over every change accepted since.
  const before = p.answered(changeId);
  if (before) return { accepted: before };

  const operation = c.operation;
  if (operation !== 'create' && operation !== 'update' && operation !== 'delete')
    return conflict(key, 'REJECTED', `Unknown operation "${String(operation)}".`);
  const malformedBase = baseProblem(c);
  if (malformedBase) return conflict(key, 'REJECTED', malformedBase);

  let id: string | null = null;
  let newTempId: string | null = null;
  if (isServerId(given)) id = given;
  else if (tempId ?? given) {
    newTempId = (tempId ?? given) as string;
    id = p.mapped(newTempId);
  } else return conflict(key, 'REJECTED', 'The change names no record (no id and no tempId).');

  const existing = id ? p.app.records.get(storageName(p.store), id) : null;
  const live = existing && !existing.deleted && existing.school === p.school ? existing : null;
  if (operation === 'delete') return deleteChange(p, key, changeId, id, live);

  const data = givenFields(p, c, key, id);
  if (!('fields' in data)) return data;
  const checked: CheckedChange = { key, changeId, sent: c, newTempId, ...data };
  return id ? updateChange(p, checked, live) : createChange(p, checked);
}

function injected(p: PushContext, changes: unknown[], answer: PushAnswer) {
  const conflicts: ConflictEntry[] = changes.map((change) => {
    const c = (change ?? {}) as Record<string, unknown>;
    const id = String(c.id ?? c.tempId ?? '');
    const server = isServerId(id) ? p.app.records.get(storageName(p.store), id) : null;
    return {
      id,
      kind: answer.kind ?? null,
      reason: answer.reason ?? null,
      serverVersion: server?.data ?? null,
      clientVersion: null,
    };
  });
  return { success: false, syncedIds: [], conflicts, idMappings: [] };
}

/** Applies a push's changes in order and answers the `SyncResult`. */
export async function push(
  app: App,
  claims: TokenClaims,
  store: string,
  input: Record<string, unknown>,
  answer?: PushAnswer,
) {
  const changes = input.changes;
  if (!Array.isArray(changes)) throw badInput('changes must be a list.');
  const p = new PushContext(app, claims, store);
  if (answer?.successFalse) return { success: false, syncedIds: [], conflicts: [], idMappings: [] };
  if (answer) return injected(p, changes, answer);
  const syncedIds: string[] = [];
  const conflicts: ConflictEntry[] = [];
  const idMappings: { tempId: string; realId: string }[] = [];
  // The changes answered at once go to the database together, one transaction for the run
  // (each change still commits with its answer inside it, or not at all): one commit per
  // change was most of a push's cost. A change that waits for a password hash ends the run
  // and is written once its hash is made.
  const outcomes: Outcome[] = [];
  for (let next = 0; next < changes.length; ) {
    const waiting: Promise<Outcome>[] = [];
    p.app.db.transaction(() => {
      while (next < changes.length && waiting.length === 0) {
        const outcome = applyChange(p, changes[next++]);
        if (outcome instanceof Promise) waiting.push(outcome);
        else outcomes.push(outcome);
      }
    })();
    if (waiting.length) outcomes.push(await waiting[0]);
  }
  for (const outcome of outcomes) {
    if ('conflict' in outcome) conflicts.push(outcome.conflict);
    else {
      if (outcome.accepted.syncedId) syncedIds.push(outcome.accepted.syncedId);
      if (outcome.accepted.mapping) idMappings.push(outcome.accepted.mapping);
    }
  }
  const stores = [...p.changedStores];
  if (stores.some((s) => storageName(s) === 'schools')) stores.push('school', 'schools');
  app.writer.notify(claims.school, stores);
  return { success: conflicts.length === 0, syncedIds, conflicts, idMappings };
}
