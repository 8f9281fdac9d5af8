import { normaliseEmail } from '../../accounts.js';
import type { Role } from '../../auth/jwt.js';
import type { App } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { withDerivedFields } from '../../sync/derived.js';
import { NON_TEACHING_ROLES, ROLE_CATEGORIES } from '@tvh/common/config/staffRoles';
import {
  refuseInput,
  refuseMissing,
  type Refusal,
  type WriteAttempt,
  type WriteRule,
} from '../../rules/writeRule.js';
import { writes } from '../../rules/fieldChanges.js';
import { refOf } from '../../rules/references.js';
import { objectInput, trimmedText } from '../platform/input.js';

// What the administrator's staff operations share: reading inputs, the accounts behind the
// records, and the records that point at a staff member.

export type Input = Record<string, unknown>;

export const STAFF_STORES = ['teachers', 'non_teaching_staff'] as const;
export type StaffStore = (typeof STAFF_STORES)[number];

export const ACCOUNT_ROLE: Record<StaffStore, Role> = {
  teachers: 'teacher',
  non_teaching_staff: 'non-teaching-staff',
};

/** The person fields both kinds of staff carry, as an administrator may set them. */
const PERSON_FIELDS = [
  'title',
  'firstName',
  'lastName',
  'phone',
  'dob',
  'sex',
  'employmentType',
  'employmentDate',
  'qualification',
  'salary',
  'experienceYears',
  'address',
  'emergencyContact',
  'permissions',
  'image',
];

export const TEACHER_FIELDS = [...PERSON_FIELDS, 'department', 'specialization'];
export const NON_TEACHING_FIELDS = [
  ...PERSON_FIELDS,
  'role',
  'roleCategory',
  'department',
  'shift',
  'assignedEquipment',
  'license',
];

/** The listed fields the input carries (undefined means "not sent"). */
export function pickFields(input: Input, fields: string[]): RecordData {
  const out: RecordData = {};
  for (const f of fields) if (input[f] !== undefined) out[f] = input[f] as Json;
  for (const f of ['firstName', 'lastName', 'title'])
    if (typeof out[f] === 'string') out[f] = trimmedText(out[f]);
  if (Array.isArray(out.permissions))
    out.permissions = out.permissions.map((p) => String(p).toUpperCase());
  return out;
}

/** Whether the write sets the field: always on a create, else where it differs from the stored. */
const checks = (attempt: WriteAttempt, field: string) =>
  attempt.action === 'create' || writes(attempt, field);

function namesProblem(attempt: WriteAttempt): Refusal | null {
  for (const f of ['firstName', 'lastName'])
    if (checks(attempt, f) && !trimmedText(attempt.change?.[f]))
      return refuseInput('First and last name are required.');
  return null;
}

/** The e-mail's form; whether another account holds it is the account store's question. */
function emailProblem(attempt: WriteAttempt): Refusal | null {
  if (!checks(attempt, 'email')) return null;
  const email = normaliseEmail(attempt.change?.email);
  if (!email) return refuseInput('Email is required.');
  return email.includes('@') ? null : refuseInput('Enter a valid email address.');
}

function roleProblem(attempt: WriteAttempt): Refusal | null {
  if (attempt.storage !== 'non_teaching_staff') return null;
  const change = attempt.change ?? {};
  if (
    checks(attempt, 'role') &&
    !(NON_TEACHING_ROLES as readonly string[]).includes(trimmedText(change.role))
  )
    return refuseInput('Role is required.');
  if (
    checks(attempt, 'roleCategory') &&
    !(ROLE_CATEGORIES as readonly string[]).includes(trimmedText(change.roleCategory))
  )
    return refuseInput('Role category is required.');
  return null;
}

function supervisorProblem(attempt: WriteAttempt): Refusal | null {
  const supervisor = refOf(attempt.change?.supervisor);
  if (!supervisor || !writes(attempt, 'supervisor')) return null;
  if (supervisor === attempt.id) return refuseInput('A staff member cannot supervise themselves.');
  const found = STAFF_STORES.some((store) => {
    const rec = attempt.app.records.get(store, supervisor);
    return !!rec && !rec.deleted && rec.school === attempt.claims.school;
  });
  return found ? null : refuseMissing('No staff member with that id.');
}

/**
 * A staff record (teacher or non-teaching): named, with an e-mail an account can sign in with,
 * a known role for non-teaching staff, and a supervisor on the school's staff.
 */
export const staffWriteRule: WriteRule = (attempt) =>
  attempt.action === 'delete'
    ? null
    : (namesProblem(attempt) ??
      emailProblem(attempt) ??
      roleProblem(attempt) ??
      supervisorProblem(attempt));

export function checkNames(fields: RecordData, creating: boolean): void {
  for (const f of ['firstName', 'lastName']) {
    if ((creating || fields[f] !== undefined) && !trimmedText(fields[f]))
      throw badInput('First and last name are required.');
  }
}

/** The e-mail a create or update sets, checked against the accounts of the role. */
export function emailFor(
  app: App,
  store: StaffStore,
  value: unknown,
  id: string | null,
): string | undefined {
  if (value === undefined && id) return undefined;
  const email = normaliseEmail(value);
  if (!email) throw badInput('Email is required.');
  if (!email.includes('@')) throw badInput('Enter a valid email address.');
  const taken =
    app.credentials.takenByOther(ACCOUNT_ROLE[store], email, id) ||
    app.records
      .list(store, { school: null })
      .some((r) => r.id !== id && normaliseEmail(r.data.email) === email);
  if (taken) throw badInput('Another account already uses this e-mail address.');
  return email;
}

/** A new account signs in with its last name in lower case until its owner changes it. */
export function initialPassword(lastName: unknown): string {
  return trimmedText(lastName).toLowerCase();
}

export function staffRecord(app: App, school: string, id: string): StoredRecord {
  for (const store of STAFF_STORES) {
    const rec = app.records.get(store, id);
    if (rec && !rec.deleted && rec.school === school) return rec;
  }
  throw notFound('No staff member with that id.');
}

export function ownRecord(app: App, store: StaffStore, school: string, id: unknown): StoredRecord {
  const rec = app.records.get(store, trimmedText(id));
  if (!rec || rec.deleted || rec.school !== school)
    throw notFound(
      store === 'teachers'
        ? 'This teacher could not be found.'
        : 'This staff member could not be found.',
    );
  return rec;
}

export const refId = (v: unknown): string | null => {
  if (typeof v === 'string') return v || null;
  const id = objectInput(v).id;
  return typeof id === 'string' && id ? id : null;
};

/** Live records of a store in the school whose field points at the id. */
export function pointingAt(app: App, store: string, school: string, field: string, id: string) {
  return app.records.list(store, { school }).filter((r) => refId(r.data[field]) === id);
}

/** The record as a detail read answers it: counts and relations the server works out. */
export function detailOf(app: App, rec: StoredRecord): RecordData {
  const [data] = withDerivedFields(app, rec.store, rec.school ?? '', [rec.data]);
  return data;
}
