import { randomBytes } from 'node:crypto';
import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, StoredRecord } from '../../records.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { trimmedText } from '../platform/input.js';

// ID cards: the school's card settings, the codes printed on student and staff cards, and who
// may scan them at the gate. A code is opaque to the client; a new one makes the old card stop
// matching its owner.

type Input = Record<string, unknown>;

const now = () => new Date().toISOString();

const DEFAULT_SETTINGS = {
  preset: 'CR80',
  widthMm: 85.6,
  heightMm: 54,
  orientation: 'LANDSCAPE',
  bleedMm: 0,
  showGuardian: true,
  showMedical: false,
  showSignature: true,
  showReturnNotice: true,
  validUntil: '',
  returnNote: '',
};

const PRESETS = ['CR80', 'CR79', 'CR100', 'CUSTOM'];

function settingsOf(stored: unknown) {
  const s = stored && typeof stored === 'object' ? (stored as Input) : {};
  const out: Input = {};
  for (const [k, d] of Object.entries(DEFAULT_SETTINGS)) out[k] = s[k] ?? d;
  return out;
}

function checkedSettings(input: Input) {
  const s = settingsOf(input);
  if (!PRESETS.includes(String(s.preset))) throw badInput('Choose a card size.');
  if (s.orientation !== 'LANDSCAPE' && s.orientation !== 'PORTRAIT')
    throw badInput('Choose landscape or portrait.');
  for (const [key, lo, hi, name] of [
    ['widthMm', 40, 150, 'Width'],
    ['heightMm', 40, 150, 'Height'],
    ['bleedMm', 0, 5, 'Bleed'],
  ] as const) {
    const n = Number(s[key]);
    if (typeof s[key] === 'boolean' || !Number.isFinite(n) || n < lo || n > hi)
      throw badInput(`${name} must be between ${lo} and ${hi} mm.`);
    s[key] = n;
  }
  for (const key of ['showGuardian', 'showMedical', 'showSignature', 'showReturnNotice'])
    s[key] = s[key] === true;
  if (trimmedText(s.validUntil).length > 40)
    throw badInput('Valid until can be at most 40 characters.');
  if (trimmedText(s.returnNote).length > 200)
    throw badInput('The return note can be at most 200 characters.');
  s.validUntil = trimmedText(s.validUntil);
  s.returnNote = trimmedText(s.returnNote);
  return s;
}

function schoolOf(ctx: RequestCtx, school: string) {
  return ownRecord(ctx, school, 'schools', school, 'School');
}

const newCode = (kind: 'S' | 'T') => `TVH-${kind}-${randomBytes(12).toString('base64url')}`;

const nameWords = (v: unknown) =>
  trimmedText(v)
    .toLowerCase()
    .replace(/_/g, ' ')
    .replace(/(^|\s)\S/g, (m) => m.toUpperCase());

function sectionLabel(ctx: RequestCtx, sectionId: string | null): string {
  const section = sectionId ? ctx.app.records.get('class_sections', sectionId) : null;
  if (!section || section.deleted) return '';
  const classId = idOf(section.data.class);
  const cls = classId ? ctx.app.records.get('classes', classId) : null;
  return [trimmedText(cls?.data.name), trimmedText(section.data.section)].filter(Boolean).join(' ');
}

function houseName(ctx: RequestCtx, school: string, house: unknown): string {
  const id = idOf(house);
  if (!id) return '';
  const houses = ctx.app.records.get('schools', school)?.data.houses;
  const found = Array.isArray(houses)
    ? houses.find(
        (h) => h && typeof h === 'object' && !Array.isArray(h) && (h.id === id || h._id === id),
      )
    : null;
  if (found && typeof found === 'object' && !Array.isArray(found)) return trimmedText(found.name);
  return typeof house === 'string' && !/^[0-9a-f]{24}$/.test(house) ? house : '';
}

function firstGuardian(rec: StoredRecord) {
  const list = Array.isArray(rec.data.guardians) ? rec.data.guardians : [];
  const g = list.find((x) => x && typeof x === 'object' && !Array.isArray(x)) as Input | undefined;
  return { name: trimmedText(g?.name) || null, phone: trimmedText(g?.phone) || null };
}

function studentCard(ctx: RequestCtx, school: string, rec: StoredRecord) {
  const d = rec.data;
  const section = idOf(d.class);
  const guardian = firstGuardian(rec);
  return {
    id: rec.id,
    studentId: d.studentId ?? null,
    firstName: d.firstName ?? null,
    lastName: d.lastName ?? null,
    image: d.image ?? null,
    classSection: section,
    classLabel: sectionLabel(ctx, section) || null,
    cardText: d.cardText ?? null,
    cardIssuedAt: d.cardIssuedAt ?? null,
    house: houseName(ctx, school, d.house) || null,
    sex: d.sex ?? null,
    bloodType: d.bloodType ?? d.bloodGroup ?? null,
    genotype: d.genotype ?? null,
    guardianName: guardian.name,
    guardianPhone: guardian.phone,
  };
}

const activeStudents = (ctx: RequestCtx, school: string) =>
  ctx.app.records
    .list('students', { school })
    .filter((s) => s.data.isActive !== false && s.data.isExternalCandidate !== true);

const STAFF_STORES = [
  ['teachers', 'Teacher'],
  ['non_teaching_staff', 'NonTeachingStaff'],
] as const;

function staffRecords(ctx: RequestCtx, school: string, staffType?: string) {
  return STAFF_STORES.filter(([, type]) => !staffType || staffType === type).flatMap(
    ([store, type]) =>
      ctx.app.records
        .list(store, { school })
        .filter(
          (r) =>
            r.data.isActive !== false &&
            trimmedText(r.data.status || 'APPROVED').toUpperCase() === 'APPROVED',
        )
        .map((rec) => ({ rec, type })),
  );
}

function departmentLabel(ctx: RequestCtx, value: unknown): string {
  const id = idOf(value);
  const rec = id && /^[0-9a-f]{24}$/.test(id) ? ctx.app.records.get('departments', id) : null;
  if (rec && !rec.deleted) return trimmedText(rec.data.name);
  return typeof value === 'string' ? nameWords(value) : '';
}

function staffCard(ctx: RequestCtx, rec: StoredRecord, type: string) {
  const d = rec.data;
  const emergency = (
    d.emergencyContact && typeof d.emergencyContact === 'object' ? d.emergencyContact : {}
  ) as Input;
  return {
    id: rec.id,
    title: d.title ?? null,
    firstName: d.firstName ?? null,
    lastName: d.lastName ?? null,
    image: d.image ?? null,
    staffType: type,
    roleLabel: type === 'Teacher' ? 'Teacher' : nameWords(d.nonTeachingRole ?? d.role) || 'Staff',
    departmentLabel: departmentLabel(ctx, d.department) || null,
    cardToken: d.cardToken ?? null,
    cardText: d.cardText ?? null,
    cardIssuedAt: d.cardIssuedAt ?? null,
    emergencyName: trimmedText(emergency.name) || null,
    emergencyPhone: trimmedText(emergency.phone) || null,
  };
}

function issueStudent(ctx: RequestCtx, rec: StoredRecord) {
  const saved = ctx.app.writer.update(rec, { cardText: newCode('S'), cardIssuedAt: now() });
  return { id: saved.id, cardText: saved.data.cardText, cardIssuedAt: saved.data.cardIssuedAt };
}

function issueStaff(ctx: RequestCtx, rec: StoredRecord) {
  const token = randomBytes(12).toString('hex');
  const saved = ctx.app.writer.update(rec, {
    cardToken: token,
    cardText: newCode('T'),
    cardIssuedAt: now(),
  });
  return { id: saved.id, cardText: saved.data.cardText, cardIssuedAt: saved.data.cardIssuedAt };
}

function findStaff(ctx: RequestCtx, school: string, id: unknown): StoredRecord {
  for (const [store] of STAFF_STORES) {
    const rec = typeof id === 'string' && id ? ctx.app.records.get(store, id) : null;
    if (rec && !rec.deleted && rec.school === school) return rec;
  }
  return ownRecord(ctx, school, 'teachers', null, 'Staff member');
}

const isSecurity = (rec: StoredRecord) =>
  rec.store === 'non_teaching_staff' &&
  /secur|guard/i.test(trimmedText(rec.data.nonTeachingRole ?? rec.data.role));

function gateEntry(rec: StoredRecord, type: string) {
  return {
    id: rec.id,
    firstName: rec.data.firstName ?? null,
    lastName: rec.data.lastName ?? null,
    staffType: type,
    isGateOfficer: rec.data.isGateOfficer === true || isSecurity(rec),
    onGateDuty: rec.data.onGateDuty === true,
  };
}

export const idCardFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    idCardSettings: {
      type: 'IdCardSettings',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        requireOwnSchool(claims, args.school);
        return settingsOf(schoolOf(ctx, claims.school).data.idCardSettings);
      },
    },
    studentCards: {
      type: 'StudentCard',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const section = trimmedText(args.classSection);
        return activeStudents(ctx, claims.school)
          .filter((s) => !section || idOf(s.data.class) === section)
          .map((s) => studentCard(ctx, claims.school, s))
          .sort((a, b) =>
            `${a.lastName} ${a.firstName}`.localeCompare(`${b.lastName} ${b.firstName}`),
          );
      },
    },
    staffCards: {
      type: 'StaffCard',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        return staffRecords(ctx, claims.school, trimmedText(args.staffType) || undefined)
          .map(({ rec, type }) => staffCard(ctx, rec, type))
          .sort((a, b) =>
            `${a.lastName} ${a.firstName}`.localeCompare(`${b.lastName} ${b.firstName}`),
          );
      },
    },
    gateStaff: {
      type: 'GateStaff',
      resolve: (_args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        return staffRecords(ctx, claims.school).map(({ rec, type }) => gateEntry(rec, type));
      },
    },
  },
  mutation: {
    updateIdCardSettings: {
      type: 'IdCardSettings',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const settings = checkedSettings((args.input ?? {}) as Input);
        ctx.app.writer.update(schoolOf(ctx, claims.school), { idCardSettings: settings as Json });
        ctx.app.writer.notify(claims.school, ['schools']);
        return settings;
      },
    },
    issueStudentCards: {
      type: 'IssuedCard',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const ids = Array.isArray(args.studentIds) ? args.studentIds.map(String) : null;
        const section = trimmedText(args.classSection);
        const out = activeStudents(ctx, claims.school)
          .filter((s) => (ids ? ids.includes(s.id) : !section || idOf(s.data.class) === section))
          .filter((s) => args.reissue === true || !trimmedText(s.data.cardText))
          .map((s) => issueStudent(ctx, s));
        if (out.length) ctx.app.writer.notify(claims.school, ['students']);
        return out;
      },
    },
    reissueStudentCard: {
      type: 'IssuedCard',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const rec = ownRecord(ctx, claims.school, 'students', args.studentId, 'Student');
        const out = issueStudent(ctx, rec);
        ctx.app.writer.notify(claims.school, ['students']);
        return out;
      },
    },
    issueStaffCards: {
      type: 'IssuedCard',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const ids = Array.isArray(args.staffIds) ? args.staffIds.map(String) : null;
        const out = staffRecords(ctx, claims.school)
          .filter(({ rec }) => !ids || ids.includes(rec.id))
          .filter(({ rec }) => args.reissue === true || !trimmedText(rec.data.cardText))
          .map(({ rec }) => issueStaff(ctx, rec));
        if (out.length) ctx.app.writer.notify(claims.school, ['teachers', 'non_teaching_staff']);
        return out;
      },
    },
    reissueStaffCard: {
      type: 'IssuedCard',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const out = issueStaff(ctx, findStaff(ctx, claims.school, args.staffId));
        ctx.app.writer.notify(claims.school, ['teachers', 'non_teaching_staff']);
        return out;
      },
    },
    setGateOfficer: {
      type: 'GateStaff',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const rec = findStaff(ctx, claims.school, args.staffId);
        const saved = ctx.app.writer.update(rec, { isGateOfficer: args.enabled === true });
        ctx.app.writer.notify(claims.school, [rec.store]);
        const entry = gateEntry(saved, rec.store === 'teachers' ? 'Teacher' : 'NonTeachingStaff');
        return { id: entry.id, isGateOfficer: entry.isGateOfficer, onGateDuty: entry.onGateDuty };
      },
    },
  },
};
