import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { changePassword, isCurrentPassword } from '../../auth/passwordChange.js';
import { passwordPolicyProblem } from '../../auth/passwordPolicy.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RecordData } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { checkNames, ownRecord, pickFields, type Input } from './staffRecords.js';
import { objectInput, trimmedText } from '../platform/input.js';

// What a teacher changes of their own account from their settings page: the sections of their
// record there, and their password. Standing, access and sign-in address stay the administrator's.

/** The fields of the settings page's sections; anything else a teacher sends is ignored. */
export const OWN_TEACHER_FIELDS = [
  'title',
  'firstName',
  'lastName',
  'phone',
  'sex',
  'dob',
  'image',
  'department',
  'specialization',
  'qualification',
  'address',
  'emergencyContact',
  'bankDetails',
  'documents',
];

const OBJECT_FIELDS = ['address', 'emergencyContact', 'bankDetails'];

const isObject = (v: unknown) => !!v && typeof v === 'object' && !Array.isArray(v);

function checkShapes(patch: RecordData): void {
  for (const field of OBJECT_FIELDS)
    if (patch[field] !== undefined && patch[field] !== null && !isObject(patch[field]))
      throw badInput(`${field} must be an object.`);
  if (patch.documents === undefined || patch.documents === null) return;
  if (!Array.isArray(patch.documents)) throw badInput('documents must be a list.');
  for (const doc of patch.documents) {
    const d = objectInput(doc);
    if (!isObject(doc) || !trimmedText(d.id) || !trimmedText(d.name) || !trimmedText(d.url))
      throw badInput('Each document needs an id, a name and a file or link.');
  }
}

/** A teacher's change of their own record; another teacher's id is refused. */
export function updateOwnTeacher(input: Input, ctx: RequestCtx, claims: TokenClaims): RecordData {
  if (trimmedText(input.id) !== claims.sub) throw forbidden('You can only change your own record.');
  const rec = ownRecord(ctx.app, 'teachers', claims.school, input.id);
  const patch = pickFields(input, OWN_TEACHER_FIELDS);
  checkNames(patch, false);
  checkShapes(patch);
  const saved = ctx.app.writer.update(rec, patch);
  ctx.app.writer.notify(claims.school, ['teachers']);
  return saved.data;
}

/** The signed-in teacher's password, checked against the current one and the school's policy. */
export async function teacherPasswordUpdate(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const input = objectInput(args.input);
  const me = ctx.app.records.get('teachers', claims.sub);
  if (!me || me.deleted || me.school !== claims.school) throw notFound('Teacher not found.');
  const current = typeof input.currentPassword === 'string' ? input.currentPassword : '';
  const next = typeof input.newPassword === 'string' ? input.newPassword : '';
  const account = { id: me.id, role: 'teacher' as const, email: String(me.data.email ?? '') };
  if (!(await isCurrentPassword(ctx.app, account, current)))
    return { success: false, message: 'Current password is incorrect' };
  const problem = passwordPolicyProblem(ctx.app.records.get('schools', claims.school)?.data, next);
  if (problem) return { success: false, message: problem };
  await changePassword(ctx.app, account, next, claims);
  return { success: true, message: 'Password updated' };
}
