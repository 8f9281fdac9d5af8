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

/** Creates accounts and records directly, as if they had been made through the application. */
export async function seed(app: App, body: SeedRequest) {
  checkOwnIds(app, body);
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
  const teacherDefaults: RecordData = {
    status: 'APPROVED',
    isActive: true,
    staffType: 'TEACHER',
    role: 'teacher',
    permissions: [],
    firstName: 'Seeded',
    lastName: 'Teacher',
  };
  const staffDefaults: RecordData = {
    status: 'APPROVED',
    isActive: true,
    staffType: 'NON_TEACHING_STAFF',
    role: 'SECRETARY',
    nonTeachingRole: 'SECRETARY',
    roleCategory: 'ADMINISTRATIVE',
    permissions: [],
    firstName: 'Seeded',
    lastName: 'Staff',
  };
  const teachers = [];
  for (const t of body.teachers ?? [])
    teachers.push(await account(app, 'teacher', school, t, teacherDefaults));
  const staff = [];
  for (const s of body.staff ?? [])
    staff.push(await account(app, 'non-teaching-staff', school, s, staffDefaults));
  const records: Record<string, string[]> = {};
  for (const [store, list] of Object.entries(body.records ?? {})) {
    records[store] = list.map((fields) => {
      // Ledger entries take their number and code from the chain, as the server writes them.
      if (store === LEDGER_STORE) return ledgerOf(app).append(school, fields as RecordData).id;
      const data = { ...RECORD_DEFAULTS[store], ...fields } as RecordData;
      const rec = app.writer.create(store, school, data, idOf(fields));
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
