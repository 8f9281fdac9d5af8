import { normaliseEmail } from '../../accounts.js';
import { forbidden } from '../../graphql/errors.js';
import type { RecordData } from '../../records.js';
import type { StoreWrite, WriteCall } from '../../rules/storeWrite.js';
import { ownProfileChange } from './ownProfile.js';
import { initialPassword, staffWriteRule } from './staffRecords.js';

// The staff records a computer pushes are accounts: their passwords go to the credential table
// (the push's account step), and a member the administrator adds is approved and active at once,
// as one added online is.

function newAccountFields(call: WriteCall, action: string, fields: RecordData): RecordData {
  if (action !== 'create' || call.claims.role !== 'admin') return fields;
  const email = typeof fields.email === 'string' ? normaliseEmail(fields.email) : fields.email;
  return { status: 'APPROVED', isActive: true, ...fields, email };
}

/** A staff member's account: a new one sent without a password signs in with its last name. */
function staffAccount(role: NonNullable<StoreWrite['account']>['role']): StoreWrite['account'] {
  return { role, initialPassword: (fields) => initialPassword(fields.lastName) };
}

/**
 * Every pushed write of a teacher record: the administrator's as the staff forms make it; a
 * teacher's only of their own profile, and only of the fields they may change there.
 */
export const teacherStoreWrite: StoreWrite = {
  rule: staffWriteRule,
  account: staffAccount('teacher'),
  recordRefusal(call, id) {
    if (call.claims.role === 'admin' || id === call.claims.sub) return null;
    return 'You can only change your own profile.';
  },
  prepare(call, _action, before, fields) {
    if (call.claims.role === 'admin' || !before) return fields;
    const own = ownProfileChange(before.data, fields);
    if (own.changed.length)
      throw forbidden(
        `Only the administrator can change ${own.changed.join(', ')} of your profile.`,
      );
    return own.toSave;
  },
  settle: (call, action, _before, fields) => newAccountFields(call, action, fields),
};

/** Every pushed write of a non-teaching staff record. */
export const nonTeachingStaffStoreWrite: StoreWrite = {
  rule: staffWriteRule,
  account: staffAccount('non-teaching-staff'),
  settle: (call, action, _before, fields) => newAccountFields(call, action, fields),
};
