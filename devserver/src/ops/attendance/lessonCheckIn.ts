import { randomBytes } from 'node:crypto';
import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { codeMatches, CODE_STEP_SECONDS } from '../../classroomCode.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { idOf, type Input, ownRecord } from '../platform/schoolRecords.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Lesson check-in: the school's check-in policy, a class's reps, the printed classroom codes and
// the classroom screens. The reps live on the class section; codes and screens in stores of
// their own that no client pulls.

const QR_STORE = 'classroom_qr_codes';
const DEVICE_STORE = 'school_devices';
export const MAX_CLASS_REPS = 3;
const MAX_LABEL = 80;

const METHODS = ['GEOFENCE_DEVICE', 'QR', 'CLASS_DEVICE_CODE', 'CLASS_REP'];
const REQUIRE = ['ALL', 'ANY'];
const DEVICE_TYPES = ['CLASSROOM'];

const idList = (v: unknown): string[] =>
  (Array.isArray(v) ? v : []).map(idOf).filter((x): x is string => !!x);

function ownSchoolRecord(ctx: RequestCtx, claims: TokenClaims): StoredRecord {
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw notFound('School not found.');
  return school;
}

// ---- check-in policy ----

function schoolSettings(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  requireOwnSchool(claims, args.id);
  return ownSchoolRecord(ctx, claims).data;
}

function wholeMinutes(policy: Input, key: string): number | undefined {
  const v = policy[key];
  if (v === undefined || v === null) return undefined;
  const n = Number(v);
  if (!Number.isInteger(n) || n < 0 || n > 24 * 60)
    throw badInput(`${key} must be a whole number of minutes from 0 to 1440.`);
  return n;
}

function checkPolicy(value: unknown): RecordData {
  const policy = objectInput(value);
  const methods = Array.isArray(policy.methods) ? policy.methods.map(String) : [];
  const unknown = methods.filter((m) => !METHODS.includes(m));
  if (unknown.length) throw badInput(`Unknown check-in method: ${unknown.join(', ')}.`);
  const require = policy.require ?? 'ANY';
  if (!REQUIRE.includes(String(require))) throw badInput('require is ALL or ANY.');
  const out: RecordData = { methods: [...new Set(methods)], require: String(require) };
  for (const key of ['graceMinutes', 'checkInOpensMinutesBefore']) {
    const n = wholeMinutes(policy, key);
    if (n !== undefined) out[key] = n;
  }
  if (policy.requireRepConfirmation !== undefined)
    out.requireRepConfirmation = policy.requireRepConfirmation === true;
  return out;
}

/** The check-in settings: the school's time zone and the teachers' check-in policy. */
export function updateCheckInSettings(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.id);
  const school = ownSchoolRecord(ctx, claims);
  const patch: RecordData = {};
  if (input.timezone !== undefined) {
    const zone = trimmedText(input.timezone);
    if (!zone) throw badInput('Choose a time zone.');
    patch.timezone = zone;
  }
  if (input.teacherAttendancePolicy !== undefined)
    patch.teacherAttendancePolicy = {
      ...objectInput(school.data.teacherAttendancePolicy),
      ...checkPolicy(input.teacherAttendancePolicy),
    } as Json;
  const saved = ctx.app.writer.update(school, patch);
  ctx.app.writer.notify(claims.school, ['school', 'schools']);
  return saved.data;
}

// ---- class reps ----

/** A section the caller may manage reps of: any of an administrator's, a teacher's own. */
function repSection(ctx: RequestCtx, sectionId: unknown): StoredRecord {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const section = ownRecord(ctx, claims.school, 'class_sections', sectionId, 'Class section');
  if (claims.role === 'teacher') {
    const teacher = ctx.app.records.get('teachers', claims.sub);
    const own =
      idOf(section.data.classTeacher) === claims.sub ||
      [teacher?.data.class, teacher?.data.classSectionId].some((v) => idOf(v) === section.id);
    if (!own) throw forbidden('Only the class teacher can choose class reps.');
  }
  return section;
}

function studentsOf(app: App, section: StoredRecord): Map<string, StoredRecord> {
  const out = new Map<string, StoredRecord>();
  for (const s of app.records.list('students', { school: section.school }))
    if (idOf(s.data.class) === section.id) out.set(s.id, s);
  return out;
}

/** The reps still live and still in the section, as records. */
function currentReps(app: App, section: StoredRecord) {
  const students = studentsOf(app, section);
  return idList(section.data.classReps)
    .map((id) => students.get(id)?.data)
    .filter((s): s is RecordData => !!s);
}

function classReps(args: Input, ctx: RequestCtx) {
  return currentReps(ctx.app, repSection(ctx, args.classSection));
}

function setClassReps(args: Input, ctx: RequestCtx) {
  const section = repSection(ctx, args.classSection);
  if (!Array.isArray(args.students)) throw badInput('Send the students.');
  const chosen = [...new Set(idList(args.students))];
  if (chosen.length > MAX_CLASS_REPS)
    throw badInput(`A class can have at most ${MAX_CLASS_REPS} class reps.`);
  const students = studentsOf(ctx.app, section);
  if (chosen.some((id) => !students.has(id)))
    throw badInput('Class reps must be students of this class.');
  const saved = ctx.app.writer.update(section, { classReps: chosen });
  return { id: saved.id, classReps: currentReps(ctx.app, saved) };
}

// ---- printed classroom codes ----

const newToken = () => randomBytes(16).toString('hex');

function qrCodeOf(app: App, school: string, section: StoredRecord): RecordData {
  const found = app.records
    .list(QR_STORE, { school })
    .find((r) => idOf(r.data.classSection) === section.id);
  if (found) return found.data;
  return app.writer.create(QR_STORE, school, {
    classSection: section.id,
    token: newToken(),
  }).data;
}

function classroomQrCodes(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const wanted = args.classSections == null ? null : idList(args.classSections);
  const sections = wanted
    ? wanted.map((id) => ownRecord(ctx, claims.school, 'class_sections', id, 'Class section'))
    : ctx.app.records.list('class_sections', { school: claims.school });
  return sections.map((section) => qrCodeOf(ctx.app, claims.school, section));
}

function rotateClassroomQrCodes(_args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  for (const code of ctx.app.records.list(QR_STORE, { school: claims.school }))
    ctx.app.writer.update(code, { token: newToken() });
  return true;
}

// ---- classroom screens ----

function schoolDevices(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, args.school);
  return ctx.app.records.list(DEVICE_STORE, { school: claims.school }).map((d) => d.data);
}

function createDevice(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const label = trimmedText(input.label);
  if (!label) throw badInput('Give the screen a name.');
  if (label.length > MAX_LABEL)
    throw badInput(`A screen name can be at most ${MAX_LABEL} characters.`);
  const type = trimmedText(input.type) || 'CLASSROOM';
  if (!DEVICE_TYPES.includes(type)) throw badInput(`Unknown device type: ${type}.`);
  const section = ownRecord(
    ctx,
    claims.school,
    'class_sections',
    idOf(input.classSection),
    'Class section',
  );
  const device = ctx.app.writer.create(DEVICE_STORE, claims.school, {
    key: randomBytes(16).toString('hex'),
    label,
    type,
    isActive: true,
    lastSeenAt: null,
    classSection: section.id,
  });
  return device.data;
}

function activeDeviceByKey(app: App, key: string): StoredRecord | null {
  if (!key) return null;
  return (
    app.records
      .list(DEVICE_STORE, { school: null })
      .find((d) => d.data.key === key && d.data.isActive !== false) ?? null
  );
}

function classLabelOf(app: App, sectionId: string | null): string | null {
  const section = sectionId ? app.records.get('class_sections', sectionId) : null;
  if (!section || section.deleted) return null;
  const classId = idOf(section.data.class);
  const cls = classId ? app.records.get('classes', classId) : null;
  const name = trimmedText(cls?.data.name);
  const part = trimmedText(section.data.section);
  if (!name) return null;
  return part ? `${name} Section ${part}` : name;
}

/** Public: a classroom screen holds only its key, never a sign-in. */
function classroomDeviceInfo(args: Input, ctx: RequestCtx) {
  const device = activeDeviceByKey(ctx.app, trimmedText(args.deviceKey));
  if (!device) return null;
  ctx.app.writer.update(device, { lastSeenAt: new Date().toISOString() });
  const school = device.school ? ctx.app.records.get('schools', device.school) : null;
  return {
    deviceId: device.id,
    classLabel: classLabelOf(ctx.app, idOf(device.data.classSection)),
    schoolName: trimmedText(school?.data.name) || null,
    windowSeconds: CODE_STEP_SECONDS,
  };
}

/** Stands in for the staff app's scan: does {deviceId, code} match the screen's code now? */
export function checkClassroomCode(app: App, body: Input): { valid: boolean } {
  const device =
    typeof body.deviceId === 'string' ? app.records.get(DEVICE_STORE, body.deviceId) : null;
  if (!device || device.deleted) throw new Error('No classroom screen with that id.');
  const at = body.at === undefined ? Date.now() : Number(body.at);
  if (!Number.isFinite(at)) throw new Error('at must be a time in milliseconds.');
  const key = typeof device.data.key === 'string' ? device.data.key : '';
  return { valid: typeof body.code === 'string' && codeMatches(key, body.code, at) };
}

export const lessonCheckInFields = {
  query: {
    school: { type: 'School', resolve: schoolSettings },
    classReps: { type: 'Student', resolve: classReps },
    classroomQrCodes: { type: 'ClassroomQrCode', resolve: classroomQrCodes },
    schoolDevices: { type: 'SchoolDevice', resolve: schoolDevices },
    classroomDeviceInfo: { type: 'ClassroomDeviceInfo', resolve: classroomDeviceInfo },
  },
  mutation: {
    setClassReps: { type: 'ClassSection', resolve: setClassReps },
    rotateClassroomQrCodes: { type: 'Boolean', resolve: rotateClassroomQrCodes },
    createDevice: { type: 'SchoolDevice', resolve: createDevice },
  },
} satisfies Record<'query' | 'mutation', RootFields<RequestCtx>>;
