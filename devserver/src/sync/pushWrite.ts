import { hashPassword } from '../auth/password.js';
import { endOtherSessions, isCurrentPassword } from '../auth/passwordChange.js';
import type { RecordData, StoredRecord } from '../records.js';
import { storageName } from '../storageName.js';
import { requiredFieldRefusal } from '../rules/storeKeys.js';
import { commitCreate, commitUpdate, type StoreWrite } from '../rules/storeWrite.js';
import { rekeyEntryRefs } from './entryRefs.js';
import {
  conflict,
  type Accepted,
  type CheckedChange,
  type Outcome,
  type PushContext,
} from './pushContext.js';

// The last steps of a create or an update that passed its checks: the fields as the store keeps
// them, the whole record every computer's table needs, the account's sign-in, and the write.

type AccountRole = NonNullable<StoreWrite['account']>['role'];

/**
 * Writes a checked create (`live` null) or update of `live`, once its fields are settled and
 * whole. Answered at once, unless the change must wait for an account's password hash: then a
 * promise of its answer, written after the hash.
 */
export function writeChecked(
  p: PushContext,
  change: CheckedChange,
  live: StoredRecord | null,
): Outcome | Promise<Outcome> {
  const { key, changeId, newTempId, password } = change;
  const create = live === null;
  const storage = storageName(p.store);
  const settled = p.stepped('settle', create ? 'create' : 'update', live, change.fields);
  if ('refused' in settled) return conflict(key, 'REJECTED', settled.refused);
  const fields = settled.done;
  // What the store keeps must fit every computer's table, as an operation's write must: a new
  // record whole, an edit as it leaves the record.
  const incomplete = requiredFieldRefusal(
    storage,
    create ? 'create' : 'update',
    live?.data ?? null,
    fields,
  );
  if (incomplete) return conflict(key, 'REJECTED', incomplete.message);
  const changeWrite: ChangeWrite = { key, changeId, storage, create, live, fields, newTempId };
  const account = p.write.account;
  if (!account) return writeChange(p, changeWrite, null);
  // Sign-in follows the record: a new password, or a changed e-mail of an existing account.
  // A new account sent without one signs in with the store's first password. The hash is made
  // before the writes, which then go to the database together.
  const signInPassword =
    typeof password === 'string' ? password : create ? account.initialPassword(fields) : null;
  if (signInPassword === null) return writeChange(p, changeWrite, null);
  return accountWrite(p, changeWrite, account.role, signInPassword, password);
}

/** What a checked change writes. */
interface ChangeWrite {
  key: string;
  changeId: string;
  storage: string;
  create: boolean;
  live: StoredRecord | null;
  fields: RecordData;
  newTempId: string | null;
}

/** What an account's change does to its sign-in, worked out before the write. */
interface SignIn {
  hash: string;
  passwordChanged: boolean;
}

async function accountWrite(
  p: PushContext,
  write: ChangeWrite,
  role: AccountRole,
  signInPassword: string,
  password: unknown,
): Promise<Outcome> {
  const hash = await hashPassword(signInPassword);
  // A new password for an existing account ends that account's other sessions; the same
  // password sent again changes nothing.
  const account = write.create ? null : write.live;
  const passwordChanged =
    account !== null &&
    typeof password === 'string' &&
    typeof account.data.email === 'string' &&
    !(await isCurrentPassword(
      p.app,
      { id: account.id, role, email: account.data.email },
      password,
    ));
  return writeChange(p, write, { hash, passwordChanged });
}

function writeChange(p: PushContext, write: ChangeWrite, signIn: SignIn | null): Outcome {
  const { key, changeId, storage, create, live, fields, newTempId } = write;
  const role = p.write.account?.role;
  return p.commitWith(changeId, () => {
    const call = p.call();
    let saved: StoredRecord;
    let mapping: Accepted['mapping'] = null;
    if (create) {
      saved = commitCreate(call, p.write, fields);
      if (newTempId) {
        p.remember(newTempId, saved.id);
        mapping = { tempId: newTempId, realId: saved.id };
        for (const store of rekeyEntryRefs(p.app, p.school, newTempId, saved.id))
          p.changedStores.add(store);
      }
    } else {
      // Making a password's hash lets other requests run: the record must still be the one
      // the change was checked against.
      const current = p.app.records.get(storage, (live as StoredRecord).id);
      if (!current || current.seq !== (live as StoredRecord).seq)
        return conflict(
          key,
          'CONFLICT',
          'The record changed on the server after your copy.',
          current,
          fields,
        );
      saved = commitUpdate(call, p.write, current, fields);
      if (newTempId) mapping = { tempId: newTempId, realId: saved.id };
    }
    p.wrote(call);
    if (role && typeof saved.data.email === 'string') {
      if (signIn) p.app.credentials.setHash(saved.id, role, saved.data.email, signIn.hash);
      else p.app.credentials.changeEmail(saved.id, saved.data.email);
      if (signIn?.passwordChanged) endOtherSessions(p.app, saved.id, p.claims);
    }
    return { accepted: { syncedId: saved.id, mapping } };
  });
}
