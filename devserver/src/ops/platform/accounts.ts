import { newJoinCode, newVerificationCode, normaliseEmail, ROLE_STORE } from '../../accounts.js';
import { accountRefusal, currentAccountRefusal } from '../../auth/accountStanding.js';
import type { Role } from '../../auth/jwt.js';
import type { RequestCtx } from '../../appTypes.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { requireOwnSchool, requireRole } from './guard.js';
import { pageOf } from './paging.js';
import { checkUnderLockout } from './signInLockout.js';
import { dutyPermissionsToday } from '../staff/staffDuties.js';
import { withDerivedFields } from '../../sync/derived.js';
import { NON_TEACHING_ROLES, ROLE_CATEGORIES } from '@tvh/common/config/staffRoles';
import { objectInput, trimmedText } from './input.js';

const MIN_PASSWORD = 6;

function requireCredentials(args: Record<string, unknown>) {
  const email = normaliseEmail(args.email);
  const password = typeof args.password === 'string' ? args.password : '';
  if (!email.includes('@')) throw badInput('Enter a valid email address.');
  if (!password) throw badInput('Enter your password.');
  return { email, password };
}

function school(ctx: RequestCtx, id: string): StoredRecord {
  const rec = ctx.app.records.get('schools', id);
  if (!rec || rec.deleted) throw notFound('School not found.');
  return rec;
}

function sendVerificationCode(ctx: RequestCtx, rec: StoredRecord): void {
  const code = newVerificationCode();
  const email = String(rec.data.email ?? '');
  ctx.app.credentials.saveCode(rec.id, email, code);
  // There is no mail service here: the code goes to this server's own output.
  ctx.app.outbox(`[devserver] e-mail verification code for ${email}: ${code}`);
}

async function signIn(ctx: RequestCtx, role: Role, args: Record<string, unknown>) {
  const { email, password } = requireCredentials(args);
  const known = ctx.app.credentials.find(role, email);
  const check = () => ctx.app.credentials.check(role, email, password);
  const id = known ? await checkUnderLockout(ctx.app, role, known.id, check) : await check();
  if (!id) throw badInput('Invalid email or password.');
  const rec = ctx.app.records.get(ROLE_STORE[role], id);
  if (!rec || rec.deleted) throw badInput('Invalid email or password.');
  const refusal = accountRefusal(role, rec);
  if (refusal) throw refusal;
  const schoolId = role === 'admin' ? rec.id : String(rec.data.school ?? '');
  const updated = ctx.app.writer.update(rec, { lastLogin: new Date().toISOString() });
  const [record] = withDerivedFields(ctx.app, ROLE_STORE[role], schoolId, [updated.data]);
  return { ...ctx.app.tokens.issue(id, role, schoolId), record };
}

function refresh(role: Role) {
  return (_args: Record<string, unknown>, ctx: RequestCtx) => {
    const claims = requireRole(ctx, role);
    // A token may outlive the account's right to work: a refresh never extends it.
    const refusal = currentAccountRefusal(ctx.app, role, claims.sub);
    if (refusal) {
      ctx.app.tokens.revokeSubject(claims.sub);
      throw refusal;
    }
    if (ctx.app.control.takeRefreshWithoutToken()) return { token: null, expiresIn: null };
    return ctx.app.tokens.issue(claims.sub, role, claims.school);
  };
}

function staffList(store: string) {
  return (args: Record<string, unknown>, ctx: RequestCtx) => {
    const claims = requireRole(ctx, 'admin');
    const input = objectInput(args.input);
    requireOwnSchool(claims, input.school);
    let items = ctx.app.records.list(store, { school: claims.school }).map((r) => r.data);
    if (typeof input.status === 'string') items = items.filter((r) => r.status === input.status);
    return pageOf(items, input);
  };
}

function decide(status: 'APPROVED' | 'DISAPPROVED') {
  return (args: Record<string, unknown>, ctx: RequestCtx) => {
    const claims = requireRole(ctx, 'admin');
    const id = trimmedText(args.id);
    for (const store of ['teachers', 'non_teaching_staff']) {
      const rec = ctx.app.records.get(store, id);
      if (!rec || rec.deleted) continue;
      requireOwnSchool(claims, rec.school);
      const patch: RecordData = { status, isActive: status === 'APPROVED' };
      if (status === 'DISAPPROVED' && typeof args.reason === 'string')
        patch.disapprovalReason = args.reason;
      const saved = ctx.app.writer.update(rec, patch);
      ctx.app.writer.notify(claims.school, [store]);
      return saved.data;
    }
    throw notFound('No staff member with that id.');
  };
}

export const accountFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    schoolByJoinCode: {
      type: 'School',
      resolve: (args, ctx) => {
        const code = trimmedText(args.joinCode).toUpperCase();
        if (!code) return null;
        const found = ctx.app.records
          .list('schools', { school: null })
          .find((r) => r.data.joinCode === code);
        return found
          ? { id: found.id, name: found.data.name, branding: found.data.branding }
          : null;
      },
    },
    mySchoolJoinCode: {
      type: 'String',
      resolve: (_args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        return school(ctx, claims.school).data.joinCode ?? null;
      },
    },
    getTeachingStaff: { type: 'TeacherPage', resolve: staffList('teachers') },
    getNonTeachingStaff: { type: 'NonTeachingStaffPage', resolve: staffList('non_teaching_staff') },
    myStaffPermissions: {
      type: 'String',
      resolve: (_args, ctx) => {
        const claims = requireRole(ctx, 'teacher', 'non-teaching-staff');
        const rec = ctx.app.records.get(ROLE_STORE[claims.role], claims.sub);
        if (!rec || rec.deleted) throw notFound('Your staff record was not found.');
        const list = rec.data.effectivePermissions ?? rec.data.permissions;
        const held = Array.isArray(list) ? list.map(String) : [];
        return [...new Set([...held, ...dutyPermissionsToday(ctx.app, claims)])];
      },
    },
  },
  mutation: {
    login: {
      type: 'AdminAuthPayload',
      resolve: async (args, ctx) => {
        const { record, ...issued } = await signIn(ctx, 'admin', args);
        return { ...issued, admin: record };
      },
    },
    teacherLogin: {
      type: 'TeacherAuthPayload',
      resolve: async (args, ctx) => {
        const { record, ...issued } = await signIn(ctx, 'teacher', args);
        return { ...issued, teacher: record };
      },
    },
    staffLogin: {
      type: 'StaffAuthPayload',
      resolve: async (args, ctx) => {
        const { record, ...issued } = await signIn(ctx, 'non-teaching-staff', args);
        return { ...issued, role: 'non-teaching-staff', staff: record };
      },
    },
    refreshToken: { type: 'RefreshPayload', resolve: refresh('admin') },
    teacherRefreshToken: { type: 'RefreshPayload', resolve: refresh('teacher') },
    staffRefreshToken: { type: 'RefreshPayload', resolve: refresh('non-teaching-staff') },
    signup: {
      type: 'AdminAuthPayload',
      resolve: async (args, ctx) => {
        const { email, password } = requireCredentials(args);
        if (password.length < MIN_PASSWORD)
          throw badInput(`Password must be at least ${MIN_PASSWORD} characters.`);
        if (ctx.app.credentials.exists('admin', email))
          throw badInput('An account with this email already exists.');
        const rec = ctx.app.writer.create('schools', '', {
          email,
          role: 'admin',
          isActive: true,
          dateCreated: new Date().toISOString(),
          joinCode: newJoinCode(),
          emailVerification: { verified: false, verifiedAt: null },
          accountSetup: {
            basicSetupCompleted: false,
            sessionSetupCompleted: false,
            systemConfigurationSet: false,
            attendanceSettingsSet: false,
            feesStructureSet: false,
            profileCompleted: false,
            reportPreferencesSet: false,
          },
        });
        // A school is its own school: its record is found under its own id.
        const saved = ctx.app.records.write('schools', { ...rec.data, school: rec.id });
        await ctx.app.credentials.set(rec.id, 'admin', email, password);
        sendVerificationCode(ctx, saved);
        // The password is never echoed: the field is answered with null.
        return {
          ...ctx.app.tokens.issue(rec.id, 'admin', rec.id),
          admin: saved.data,
          password: null,
        };
      },
    },
    verifySignupEmail: {
      type: 'School',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const id = trimmedText(args.id);
        if (id !== claims.sub) throw forbidden('You can only verify your own account.');
        const rec = school(ctx, id);
        const expected = ctx.app.credentials.codeOf(id);
        if (!expected || trimmedText(args.code) !== expected)
          throw badInput('That code is not right. Check the e-mail or ask for a new code.');
        ctx.app.credentials.dropCode(id);
        const saved = ctx.app.writer.update(rec, {
          emailVerification: { verified: true, verifiedAt: new Date().toISOString() },
        });
        ctx.app.writer.notify(id, ['school', 'schools']);
        return saved.data;
      },
    },
    resendSignupCode: {
      type: 'ActionResult',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const id = trimmedText(args.id);
        if (id !== claims.sub) throw forbidden('You can only verify your own account.');
        const rec = school(ctx, id);
        const verification = objectInput(rec.data.emailVerification);
        if (verification.verified === true)
          return { success: false, message: 'This e-mail address is already verified.' };
        sendVerificationCode(ctx, rec);
        return { success: true, message: 'A new code has been sent.' };
      },
    },
    infoUpdate: {
      type: 'School',
      resolve: (args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const input = objectInput(args.input);
        const id = trimmedText(input.id) || claims.school;
        requireOwnSchool(claims, id);
        const patch: RecordData = {};
        if (typeof input.name === 'string') {
          if (!input.name.trim()) throw badInput('School must have a name.');
          patch.name = input.name;
        }
        if (typeof input.phone === 'string') patch.phone = input.phone;
        if (typeof input.email === 'string') patch.email = normaliseEmail(input.email);
        const saved = ctx.app.writer.update(school(ctx, id), patch);
        ctx.app.writer.notify(id, ['school', 'schools']);
        return saved.data;
      },
    },
    newSchoolJoinCode: {
      type: 'String',
      resolve: (_args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        const saved = ctx.app.writer.update(school(ctx, claims.school), {
          joinCode: newJoinCode(),
        });
        return saved.data.joinCode;
      },
    },
    staffSelfSignup: {
      type: 'ActionResult',
      resolve: async (args, ctx) => {
        const input = objectInput(args.input);
        const code = trimmedText(input.joinCode).toUpperCase();
        const found = ctx.app.records
          .list('schools', { school: null })
          .find((r) => code && r.data.joinCode === code);
        if (!found) throw notFound('No school found with that code.');
        const staffType = input.staffType;
        if (staffType !== 'TEACHER' && staffType !== 'NON_TEACHING_STAFF')
          throw badInput('Choose whether you are teaching or non-teaching staff.');
        const firstName = trimmedText(input.firstName);
        const lastName = trimmedText(input.lastName);
        const email = normaliseEmail(input.email);
        const password = typeof input.password === 'string' ? input.password : '';
        if (firstName.length < 2 || lastName.length < 2)
          throw badInput('Enter your first and last name.');
        if (!email.includes('@')) throw badInput('Enter a valid email address.');
        if (password.length < MIN_PASSWORD)
          throw badInput(`Password must be at least ${MIN_PASSWORD} characters.`);
        const role: Role = staffType === 'TEACHER' ? 'teacher' : 'non-teaching-staff';
        const fields: RecordData = {
          firstName,
          lastName,
          email,
          staffType,
          status: 'PENDING',
          isActive: false,
          permissions: [],
        };
        if (trimmedText(input.title)) fields.title = trimmedText(input.title);
        if (role === 'non-teaching-staff') {
          if (!(NON_TEACHING_ROLES as readonly string[]).includes(String(input.role)))
            throw badInput('Choose your role.');
          if (!(ROLE_CATEGORIES as readonly string[]).includes(String(input.roleCategory)))
            throw badInput('Choose your role category.');
          fields.role = String(input.role);
          fields.nonTeachingRole = String(input.role);
          fields.roleCategory = String(input.roleCategory);
        } else fields.role = 'teacher';
        if (ctx.app.credentials.exists(role, email))
          throw badInput('An account with this email already exists.');
        const rec = ctx.app.writer.create(ROLE_STORE[role], found.id, fields);
        await ctx.app.credentials.set(rec.id, role, email, password);
        ctx.app.writer.notify(found.id, [ROLE_STORE[role]]);
        return {
          success: true,
          message: "Thanks for signing up! Your school's admin needs to approve your account.",
        };
      },
    },
    approveStaff: { type: 'StaffDecision', resolve: decide('APPROVED') },
    disapproveStaff: { type: 'StaffDecision', resolve: decide('DISAPPROVED') },
  },
};
