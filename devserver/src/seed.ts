import { missingRequiredFields } from '@tvh/common/stores/storeKeys';
import { newJoinCode, normaliseEmail, ROLE_STORE } from './accounts.js';
import type { App } from './appTypes.js';
import type { Role } from './auth/jwt.js';
import { isServerId } from './ids.js';
import { SUBJECT_DEFAULTS } from './ops/setup/index.js';
import { ANNOUNCEMENT_DEFAULTS } from './ops/community/index.js';
import type { RecordData } from './records.js';
import { storageName } from './storageName.js';
import { ledgerOf, LEDGER_STORE } from './ledger/ledger.js';

type Fields = Record<string, unknown>;

export interface SeedRequest {
  schoolId?: string;
  school?: Fields;
  teachers?: Fields[];
  staff?: Fields[];
  records?: Record<string, Fields[]>;
  /**
   * Refuse records a school's computers could not store. Asked for by the suites whose fixtures
   * are complete; older fixtures still seed without it until they are completed.
   */
  storableOnly?: boolean;
}

const ALL_SET = {
  basicSetupCompleted: true,
  sessionSetupCompleted: true,
  systemConfigurationSet: true,
  attendanceSettingsSet: true,
  feesStructureSet: true,
  profileCompleted: true,
  reportPreferencesSet: true,
};

/**
 * Fields the server's own operations always give a record of these stores: a seeded record
 * gets them too, so no computer receives a record the server could never have made.
 */
const RECORD_DEFAULTS: Readonly<Record<string, RecordData>> = {
  subjects: SUBJECT_DEFAULTS,
  announcements: ANNOUNCEMENT_DEFAULTS,
};

const ACCOUNT_DEFAULTS = {
  teacher: {
    status: 'APPROVED',
    isActive: true,
    staffType: 'TEACHER',
    role: 'teacher',
    permissions: [],
    firstName: 'Seeded',
    lastName: 'Teacher',
  },
  staff: {
    status: 'APPROVED',
    isActive: true,
    staffType: 'NON_TEACHING_STAFF',
    role: 'SECRETARY',
    nonTeachingRole: 'SECRETARY',
    roleCategory: 'ADMINISTRATIVE',
    permissions: [],
    firstName: 'Seeded',
    lastName: 'Staff',
  },
} satisfies Record<string, RecordData>;

/** A seeded record of the store as it is written: the server's own defaults under its fields. */
const seededData = (store: string, fields: Fields): RecordData =>
  ({ ...RECORD_DEFAULTS[store], ...fields }) as RecordData;

function split(fields: Fields): { email: string; password: string; rest: RecordData } {
  const { email, password, ...rest } = fields;
  return {
    email: normaliseEmail(email),
    password: typeof password === 'string' ? password : 'password123',
    rest: rest as RecordData,
  };
}

function idOf(fields: Fields): string | undefined {
  return isServerId(fields.id) ? fields.id : undefined;
}

async function account(app: App, role: Role, school: string, fields: Fields, defaults: RecordData) {
  const { email, password, rest } = split(fields);
  if (!email.includes('@')) throw new Error(`A seeded ${role} needs an email.`);
  const rec = app.writer.create(
    ROLE_STORE[role],
    school,
    { ...defaults, ...rest, email },
    idOf(fields),
  );
  await app.credentials.set(rec.id, role, email, password);
  const token = app.tokens.issue(rec.id, role, school).token;
  return { id: rec.id, email, token };
}

/**
 * Refuses, before anything is written, a seed whose own ids name a record of another school or
 * of another store: writing it would move that record instead of making a new one.
 */
function checkOwnIds(app: App, body: SeedRequest): void {
  const schoolId = (body.school ? idOf(body.school) : body.schoolId) ?? null;
  const claimed = new Map<string, string>();
  const claim = (store: string, fields: Fields) => {
    const id = idOf(fields);
    if (!id) return;
    const earlier = claimed.get(id);
    const stored = app.records.findById(id);
    const owner = store === 'schools' ? id : schoolId;
    if (
      (earlier !== undefined && earlier !== store) ||
      (stored && (stored.store !== store || stored.school !== owner))
    )
      throw new Error(`The id ${id} already belongs to another record.`);
    claimed.set(id, store);
  };
  if (body.school) claim('schools', body.school);
  for (const t of body.teachers ?? []) claim(ROLE_STORE.teacher, t);
  for (const s of body.staff ?? []) claim(ROLE_STORE['non-teaching-staff'], s);
  for (const [store, list] of Object.entries(body.records ?? {}))
    for (const fields of list) claim(storageName(store), fields);
}

/** Enough incomplete records named for a fixture's author to see the pattern. */
const MAX_FAULTS_NAMED = 10;

/** How a seeded record is named in a refusal: its store, place in the list and id or name. */
function seededRecordName(store: string, index: number, fields: Fields): string {
  const known = fields.id ?? fields.email ?? fields.name ?? fields.title;
  const label = typeof known === 'string' && known ? ` (${known})` : '';
  return `${store} #${index + 1}${label}`;
}

/**
 * Refuses, before anything is written, a seed holding a record that a school's computers could
 * not store (a field their table of its store requires is missing): a fixture may only start
 * from what a real school can hold, or every computer's pull of that store would fail.
 */
function checkStorable(body: SeedRequest): void {
  const faults: string[] = [];
  const check = (store: string, list: Fields[], asWritten: (fields: Fields) => RecordData) =>
    list.forEach((fields, index) => {
      const missing = missingRequiredFields(storageName(store), asWritten(fields));
      if (missing.length)
        faults.push(`${seededRecordName(store, index, fields)} lacks ${missing.join(', ')}`);
    });
  check('teachers', body.teachers ?? [], (t) => ({ ...ACCOUNT_DEFAULTS.teacher, ...t }));
  check('non_teaching_staff', body.staff ?? [], (s) => ({ ...ACCOUNT_DEFAULTS.staff, ...s }));
  for (const [store, list] of Object.entries(body.records ?? {}))
    if (store !== LEDGER_STORE) check(store, list, (fields) => seededData(store, fields));
  if (faults.length === 0) return;
  const shown = faults.slice(0, MAX_FAULTS_NAMED);
  const more = faults.length - shown.length;
  throw new Error(
    `A school's computers could not store these seeded records (missing required fields): ${shown.join('; ')}${more ? ` and ${more} more` : ''}.`,
  );
}

/** Creates accounts and records directly, as if they had been made through the application. */
export async function seed(app: App, body: SeedRequest) {
  checkOwnIds(app, body);
  if (body.storableOnly) checkStorable(body);
  const out: Record<string, unknown> = {};
  let schoolId = body.schoolId ?? null;
  if (body.school) {
    const { email, password, rest } = split(body.school);
    if (!email.includes('@')) throw new Error('A seeded school needs an email.');
    const verified = rest.verified !== false;
    const complete = rest.setupComplete !== false;
    delete rest.verified;
    delete rest.setupComplete;
    const id = idOf(body.school);
    const created = app.writer.create(
      'schools',
      '',
      {
        name: 'Seeded School',
        role: 'admin',
        isActive: true,
        dateCreated: new Date().toISOString(),
        joinCode: newJoinCode(),
        emailVerification: { verified, verifiedAt: verified ? new Date().toISOString() : null },
        accountSetup: complete
          ? ALL_SET
          : Object.fromEntries(Object.keys(ALL_SET).map((k) => [k, false])),
        ...rest,
        email,
      },
      id,
    );
    const rec = app.records.write('schools', { ...created.data, school: created.id });
    await app.credentials.set(rec.id, 'admin', email, password);
    schoolId = rec.id;
    out.school = {
      id: rec.id,
      email,
      joinCode: rec.data.joinCode,
      token: app.tokens.issue(rec.id, 'admin', rec.id).token,
    };
  }
  if (!schoolId) throw new Error('Seed a school or name an existing one with schoolId.');
  const school = schoolId;
  const teachers = [];
  for (const t of body.teachers ?? [])
    teachers.push(await account(app, 'teacher', school, t, ACCOUNT_DEFAULTS.teacher));
  const staff = [];
  for (const s of body.staff ?? [])
    staff.push(await account(app, 'non-teaching-staff', school, s, ACCOUNT_DEFAULTS.staff));
  const records: Record<string, string[]> = {};
  for (const [store, list] of Object.entries(body.records ?? {})) {
    records[store] = list.map((fields) => {
      // Ledger entries take their number and code from the chain, as the server writes them.
      if (store === LEDGER_STORE) return ledgerOf(app).append(school, fields as RecordData).id;
      const rec = app.writer.create(store, school, seededData(store, fields), idOf(fields));
      // A seeded record may be dated in the past, as records made over a term are.
      if (typeof fields.createdAt === 'string')
        app.records.write(rec.store, { ...rec.data, createdAt: fields.createdAt });
      return rec.id;
    });
  }
  const stores = Object.keys(records);
  if (teachers.length) stores.push('teachers');
  if (staff.length) stores.push('non_teaching_staff');
  app.writer.notify(school, stores);
  return { ...out, schoolId: school, teachers, staff, records };
}
