import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import type { PushAnswer } from '../control.js';
import { badInput } from '../graphql/errors.js';
import { isServerId } from '../ids.js';
import { storageName, versionOf } from '../recordWriter.js';
import type { RecordData, StoredRecord } from '../records.js';
import { normaliseEmail } from '../accounts.js';
import { changePassword } from '../auth/passwordChange.js';
import { initialPassword } from '../ops/staffRecords.js';
import { ownProfileChange } from './ownProfile.js';
import { afterDraftSave, draftFields } from '../ops/classTimetables.js';
import { GqlError } from '../graphql/errors.js';
import { rewriteReferences } from './references.js';
import { withOwner } from './ownership.js';
import { writeCheckFor, type WriteCheck } from './scope.js';

type Kind = 'CONFLICT' | 'REJECTED' | 'DELETED' | 'DEFERRED';

export interface ConflictEntry {
  id: string;
  kind: string | null;
  reason: string | null;
  serverVersion: RecordData | null;
  clientVersion: RecordData | null;
}

interface Accepted {
  syncedId: string | null;
  mapping: { tempId: string; realId: string } | null;
}

type Outcome = { accepted: Accepted } | { conflict: ConflictEntry };

/** Fields a new record of a store cannot do without; clients skip pulled records lacking them. */
const REQUIRED_ON_CREATE: Record<string, string[]> = {
  students: ['firstName', 'lastName'],
  exams: ['name'],
};

/** Stores whose records are accounts: their passwords go to the credential table. */
const ACCOUNT_ROLES: Record<string, 'teacher' | 'non-teaching-staff'> = {
  teachers: 'teacher',
  non_teaching_staff: 'non-teaching-staff',
};

/** A staff member the administrator adds is approved and active at once, as online. */
function newAccountFields(p: PushContext, fields: RecordData): RecordData {
  if (p.claims.role !== 'admin') return fields;
  const email = typeof fields.email === 'string' ? normaliseEmail(fields.email) : fields.email;
  return { status: 'APPROVED', isActive: true, ...fields, email };
}

function conflict(
  id: string,
  kind: Kind,
  reason: string,
  server: StoredRecord | null = null,
  client: RecordData | null = null,
): Outcome {
  return {
    conflict: { id, kind, reason, serverVersion: server?.data ?? null, clientVersion: client },
  };
}

function sameInstant(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== 'string' || typeof b !== 'string') return false;
  const ta = Date.parse(a);
  return !Number.isNaN(ta) && ta === Date.parse(b);
}

class PushContext {
  readonly changedStores = new Set<string>();
  private writeCheck: WriteCheck | null = null;
  constructor(
    readonly app: App,
    readonly claims: TokenClaims,
    readonly store: string,
  ) {}

  get school() {
    return this.claims.school;
  }

  /** Why the caller may not write the record (a push reaches no further than the operations). */
  refusal(record: RecordData): string | null {
    this.writeCheck ??= writeCheckFor(this.app, this.claims, storageName(this.store));
    return this.writeCheck(record);
  }

  mapped(tempId: string): string | null {
    const row = this.app.db
      .prepare('SELECT real_id FROM id_mappings WHERE school = ? AND temp_id = ?')
      .get(this.school, tempId) as { real_id: string } | undefined;
    return row?.real_id ?? null;
  }

  remember(tempId: string, realId: string) {
    this.app.db
      .prepare('INSERT OR REPLACE INTO id_mappings (school, temp_id, real_id) VALUES (?, ?, ?)')
      .run(this.school, tempId, realId);
  }

  /** The earlier answer to this very change, when it was accepted. */
  answered(changeId: string): Accepted | null {
    const row = this.app.db
      .prepare('SELECT result FROM change_results WHERE school = ? AND change_id = ?')
      .get(this.school, changeId) as { result: string } | undefined;
    if (!row) return null;
    const kept = JSON.parse(row.result) as Accepted;
    return { syncedId: kept.syncedId, mapping: kept.mapping };
  }

  keep(changeId: string, accepted: Accepted) {
    this.app.db
      .prepare('INSERT OR REPLACE INTO change_results (school, change_id, result) VALUES (?, ?, ?)')
      .run(this.school, changeId, JSON.stringify(accepted));
  }
}

/** Whether the caller may write this record at all (a teacher only their own profile). */
function writeRefusal(p: PushContext, id: string | null): string | null {
  if (p.claims.role === 'admin') {
    if (storageName(p.store) === 'schools' && id !== p.school)
      return 'Only your own school record can be changed.';
    return null;
  }
  if (p.store === 'teachers' && id !== p.claims.sub) return 'You can only change your own profile.';
  return null;
}

async function applyChange(p: PushContext, change: unknown): Promise<Outcome> {
  if (!change || typeof change !== 'object' || Array.isArray(change))
    return conflict('', 'REJECTED', 'A change must be an object.');
  const c = change as Record<string, unknown>;
  const tempId = typeof c.tempId === 'string' && c.tempId ? c.tempId : null;
  const given = typeof c.id === 'string' && c.id ? c.id : null;
  const key = given ?? tempId ?? '';
  const changeId = typeof c.changeId === 'string' && c.changeId ? c.changeId : null;
  if (!changeId) return conflict(key, 'REJECTED', 'The change has no changeId.');

  // A resend of a change already applied (its answer was lost) answers as before, also when
  // the client has since re-keyed temporary ids inside it: applying it again would lay the
  // old values over every change accepted since.
  const before = p.answered(changeId);
  if (before) return { accepted: before };

  const operation = c.operation;
  if (operation !== 'create' && operation !== 'update' && operation !== 'delete')
    return conflict(key, 'REJECTED', `Unknown operation "${String(operation)}".`);

  let id: string | null = null;
  let newTempId: string | null = null;
  if (isServerId(given)) id = given;
  else if (tempId ?? given) {
    newTempId = (tempId ?? given) as string;
    id = p.mapped(newTempId);
  } else return conflict(key, 'REJECTED', 'The change names no record (no id and no tempId).');

  const storage = storageName(p.store);
  const existing = id ? p.app.records.get(storage, id) : null;
  const live = existing && !existing.deleted && existing.school === p.school ? existing : null;

  if (operation === 'delete') {
    const refusal = live ? writeRefusal(p, live.id) : null;
    if (refusal) return conflict(key, 'REJECTED', refusal);
    const notYours = live ? p.refusal(live.data) : null;
    if (notYours) return conflict(key, 'REJECTED', notYours);
    let syncedId: string | null = null;
    if (live) {
      p.app.writer.remove(live);
      p.changedStores.add(p.store);
      syncedId = live.id;
    }
    // Deleting what is missing or already deleted leaves the same end state: accepted.
    const accepted = { syncedId: syncedId ?? id, mapping: null };
    p.keep(changeId, accepted);
    return { accepted };
  }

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
  let fields = { ...refs.data };
  if (typeof fields.school === 'string' && isServerId(fields.school) && fields.school !== p.school)
    return conflict(key, 'REJECTED', 'A record can only belong to your own school.');
  const password = fields.password;
  delete fields.password;
  if (password !== undefined && (typeof password !== 'string' || password.length < 6))
    return conflict(key, 'REJECTED', 'A password must be at least 6 characters.');
  const role = ACCOUNT_ROLES[storage];
  if (
    role &&
    typeof fields.email === 'string' &&
    p.app.credentials.takenByOther(role, fields.email, id)
  )
    return conflict(key, 'REJECTED', 'Another account already uses this e-mail address.');

  let saved: StoredRecord;
  let mapping: Accepted['mapping'] = null;
  if (!id) {
    const refusal = writeRefusal(p, null);
    if (refusal) return conflict(key, 'REJECTED', refusal);
    const missing = (REQUIRED_ON_CREATE[storage] ?? []).filter(
      (f) => typeof fields[f] !== 'string' || !(fields[f] as string).trim(),
    );
    if (missing.length)
      return conflict(key, 'REJECTED', `A new record needs ${missing.join(' and ')}.`);
    if (p.claims.role !== 'admin') fields = withOwner(storage, fields, p.claims.sub);
    const notYours = p.refusal(fields);
    if (notYours) return conflict(key, 'REJECTED', notYours);
    saved = p.app.writer.create(storage, p.school, role ? newAccountFields(p, fields) : fields);
    if (newTempId) {
      p.remember(newTempId, saved.id);
      mapping = { tempId: newTempId, realId: saved.id };
    }
  } else {
    if (!live) return conflict(key, 'DELETED', 'This record was deleted on the server.');
    const refusal = writeRefusal(p, live.id);
    if (refusal) return conflict(key, 'REJECTED', refusal);
    if (storage === 'teachers' && p.claims.role !== 'admin') {
      const own = ownProfileChange(live.data, fields);
      if (own.changed.length)
        return conflict(
          key,
          'REJECTED',
          `Only the administrator can change ${own.changed.join(', ')} of your profile.`,
        );
      fields = own.toSave;
    }
    const notYours = p.refusal(live.data) ?? p.refusal({ ...live.data, ...fields });
    if (notYours) return conflict(key, 'REJECTED', notYours);
    // A numeric base version decides; without one, the base update time does; with neither,
    // the change is applied (last write wins).
    const stale =
      typeof c.baseVersion === 'number'
        ? c.baseVersion !== versionOf(live)
        : typeof c.baseUpdatedAt === 'string' && !sameInstant(c.baseUpdatedAt, live.data.updatedAt);
    if (stale)
      return conflict(
        key,
        'CONFLICT',
        'The record changed on the server after your copy.',
        live,
        fields,
      );
    if (storage === 'timetables' && (fields.schedule ?? fields.constraints) !== undefined) {
      // A class timetable's offline copy arrives as {classId, version, schedule}: it is a draft
      // save of its week, as the online save makes it.
      try {
        fields = draftFields(fields.schedule ?? fields.constraints);
      } catch (err) {
        if (err instanceof GqlError) return conflict(key, 'REJECTED', err.message);
        throw err;
      }
      saved = p.app.writer.update(live, fields);
      afterDraftSave(p.app, p.school, live, saved);
      p.changedStores.add('teacher_availability');
      p.changedStores.add('facilities');
    } else saved = p.app.writer.update(live, fields);
    if (newTempId) mapping = { tempId: newTempId, realId: saved.id };
  }
  if (role && typeof saved.data.email === 'string') {
    // Sign-in follows the record: a new password, or a changed e-mail of an existing account.
    // A new account sent without one signs in with its last name in lower case.
    if (!id)
      await p.app.credentials.set(
        saved.id,
        role,
        saved.data.email,
        typeof password === 'string' ? password : initialPassword(saved.data.lastName),
      );
    else if (typeof password === 'string')
      await changePassword(
        p.app,
        { id: saved.id, role, email: saved.data.email },
        password,
        p.claims,
      );
    else p.app.credentials.changeEmail(saved.id, saved.data.email);
  }
  p.changedStores.add(p.store);
  const accepted = { syncedId: saved.id, mapping };
  p.keep(changeId, accepted);
  return { accepted };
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
  for (const change of changes) {
    const outcome = await applyChange(p, change);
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
