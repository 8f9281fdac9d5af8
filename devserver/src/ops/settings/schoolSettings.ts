import { createHash, randomBytes } from 'node:crypto';
import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { changePassword } from '../../auth/passwordChange.js';
import { passwordPolicyProblem } from '../../auth/passwordPolicy.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { schoolFeedbackRule } from './schoolFeedback.js';
import { type Input } from '../platform/schoolRecords.js';
import {
  enforce,
  refuseForbidden,
  refuseInput,
  type Refusal,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { writes } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';
import type { StoreWrite } from '../../rules/storeWrite.js';

// The administrator's settings of the school record, the API key, the password, feedback and
// the closing of the account. Every change of the school record tells the `school` pull.

const SCHOOL_STORES = ['school', 'schools'];

function ownSchool(ctx: RequestCtx, id: unknown): { claims: TokenClaims; school: StoredRecord } {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, id);
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw notFound('School not found.');
  return { claims, school };
}

function saveSchool(ctx: RequestCtx, claims: TokenClaims, school: StoredRecord, patch: RecordData) {
  const saved = ctx.app.writer.update(school, patch);
  ctx.app.writer.notify(claims.school, SCHOOL_STORES);
  return saved.data;
}

/** A mutation that replaces one section of the school record with the one sent. */
function sectionUpdate(section: string, check?: (value: Input, school: StoredRecord) => Input) {
  return (args: Input, ctx: RequestCtx) => {
    const input = objectInput(args.input);
    const { claims, school } = ownSchool(ctx, input.id);
    if (!input[section] || typeof input[section] !== 'object' || Array.isArray(input[section]))
      throw badInput(`Send ${section}.`);
    enforce(
      schoolWriteRule,
      writeAttempt(ctx.app, claims, 'schools', 'update', school, {
        [section]: input[section] as Json,
      }),
    );
    const value = check ? check(objectInput(input[section]), school) : objectInput(input[section]);
    return saveSchool(ctx, claims, school, { [section]: value as RecordData });
  };
}

function wholeNumber(value: Input, key: string, min: number, max = Infinity): Refusal | null {
  if (value[key] === undefined || value[key] === null) return null;
  const n = typeof value[key] === 'boolean' ? NaN : Number(value[key]);
  if (Number.isInteger(n) && n >= min && n <= max) return null;
  return refuseInput(
    max === Infinity
      ? `${key} must be a whole number of at least ${min}.`
      : `${key} must be a whole number from ${min} to ${max}.`,
  );
}

/** The limits sign-in and sessions run on: a lapse here would lock everyone out, or no one. */
function securityProblem(value: Input): Refusal | null {
  return (
    wholeNumber(value, 'passwordMinLength', 6, 32) ??
    wholeNumber(value, 'sessionTimeoutMinutes', 5) ??
    wholeNumber(value, 'maxLoginAttempts', 1) ??
    wholeNumber(value, 'lockoutDurationMinutes', 1) ??
    wholeNumber(value, 'auditLogRetentionDays', 7)
  );
}

/**
 * The school record: its settings sections as the settings save them, the security limits in
 * range, the payout account only through the payment provider's set-up, and the record itself
 * removed only by closing the account (which also ends every sign-in), and the feedback list
 * within its bounds.
 */
export const schoolWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete')
    return refuseForbidden('The school is closed from its account settings, not by a sync.');
  const change = attempt.change ?? {};
  if (writes(attempt, 'paystackSubaccount'))
    return refuseForbidden('The payout account is set up through the payment provider.');
  if (writes(attempt, 'securitySettings')) {
    const value = change.securitySettings;
    if (!value || typeof value !== 'object' || Array.isArray(value))
      return refuseInput('Send securitySettings.');
    const problem = securityProblem(value);
    if (problem) return problem;
  }
  return schoolFeedbackRule(attempt);
};

/** The signature is set with its own upload; a branding save keeps the stored one. */
function keepSignature(value: Input, school: StoredRecord): Input {
  const stored = objectInput(school.data.branding);
  const { signature: _dropped, ...rest } = value;
  return { ...rest, signature: (stored.signature ?? null) as Json };
}

/** Only the hash of the key is kept, under the server's settings, never in the record. */
function apiKeyHashKey(school: string) {
  return `api_key_hash:${school}`;
}

function storedApiAccess(school: StoredRecord): Input {
  const { apiKey: _never, ...rest } = objectInput(school.data.apiAccess);
  return rest;
}

function apiAccessUpdate(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const { claims, school } = ownSchool(ctx, input.id);
  const sent = objectInput(input.apiAccess);
  const origins = Array.isArray(sent.allowedOrigins)
    ? sent.allowedOrigins.map(trimmedText).filter(Boolean)
    : [];
  const apiAccess = {
    ...storedApiAccess(school),
    enabled: sent.enabled === true,
    webhookUrl: trimmedText(sent.webhookUrl),
    allowedOrigins: origins,
  };
  const saved = saveSchool(ctx, claims, school, { apiAccess: apiAccess as RecordData });
  return { ...saved, apiAccess: { ...objectInput(saved.apiAccess), apiKey: null } };
}

function regenerateApiKey(args: Input, ctx: RequestCtx) {
  const { claims, school } = ownSchool(ctx, args.id);
  const key = `tvh_${randomBytes(24).toString('hex')}`;
  ctx.app.db
    .prepare('INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)')
    .run(apiKeyHashKey(claims.school), createHash('sha256').update(key).digest());
  const apiAccess = {
    ...storedApiAccess(school),
    apiKeyHint: key.slice(-6),
    apiKeyCreatedAt: new Date().toISOString(),
  };
  const saved = saveSchool(ctx, claims, school, { apiAccess: apiAccess as RecordData });
  return { ...saved, apiAccess: { ...apiAccess, apiKey: key } };
}

async function passwordUpdate(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const { claims, school } = ownSchool(ctx, undefined);
  const current = typeof input.currentPassword === 'string' ? input.currentPassword : '';
  const next = typeof input.newPassword === 'string' ? input.newPassword : '';
  const email = String(school.data.email ?? '');
  const found = await ctx.app.credentials.check('admin', email, current);
  if (found !== school.id) return { success: false, message: 'Current password is incorrect' };
  const problem = passwordPolicyProblem(school.data, next);
  if (problem) return { success: false, message: problem };
  await changePassword(ctx.app, { id: school.id, role: 'admin', email }, next, claims);
  return { success: true, message: 'Password updated' };
}

const CATEGORIES = ['GENERAL', 'FEATURE_REQUEST', 'BUG', 'SUPPORT'];

function feedbackOf(school: StoredRecord): Input[] {
  return Array.isArray(school.data.feedback) ? school.data.feedback.map(objectInput) : [];
}

/**
 * Any account of the school may write to the school's support team; only the administrator
 * reads the school's feedback list back, so other roles get the school's id alone.
 */
function submitFeedback(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  requireOwnSchool(claims, input.id);
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw notFound('School not found.');
  const subject = trimmedText(input.subject);
  const message = trimmedText(input.message);
  if (!subject || !message) throw badInput('Enter a subject and message');
  const category = input.category ?? 'SUPPORT';
  if (!CATEGORIES.includes(String(category))) throw badInput('Unknown feedback category.');
  const entry = {
    id: newId(),
    category: String(category),
    subject,
    message,
    status: 'OPEN',
    createdAt: new Date().toISOString(),
    ...(claims.role === 'admin' ? {} : { sentBy: { id: claims.sub, role: claims.role } }),
  };
  const patch = { feedback: [...feedbackOf(school), entry] as Json };
  enforce(schoolWriteRule, writeAttempt(ctx.app, claims, 'schools', 'update', school, patch));
  const saved = saveSchool(ctx, claims, school, patch);
  if (claims.role !== 'admin') return { id: saved.id };
  return { id: saved.id, feedback: saved.feedback };
}

function deleteFeedback(args: Input, ctx: RequestCtx) {
  const { claims, school } = ownSchool(ctx, args.id);
  const entries = feedbackOf(school);
  const kept = entries.filter((f) => f.id !== args.feedbackId);
  if (kept.length === entries.length) throw notFound('Feedback entry not found.');
  const saved = saveSchool(ctx, claims, school, { feedback: kept as Json });
  return { id: saved.id, feedback: saved.feedback };
}

/** Closes the school: its record goes, its people can no longer sign in, its tokens end. */
function deleteAccount(_args: Input, ctx: RequestCtx) {
  const { claims, school } = ownSchool(ctx, undefined);
  const app = ctx.app;
  const staff = ['teachers', 'non_teaching_staff'].flatMap((store) =>
    app.records.list(store, { school: claims.school }),
  );
  for (const person of staff) {
    app.credentials.remove(person.id);
    app.tokens.revokeSubject(person.id);
  }
  app.credentials.remove(school.id);
  app.writer.remove(school);
  app.writer.notify(claims.school, SCHOOL_STORES);
  app.tokens.revokeSubject(claims.sub);
  return { success: true, message: 'Your account has been deleted' };
}

export const schoolSettingsFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    addressUpdate: { type: 'School', resolve: sectionUpdate('address') },
    brandingUpdate: { type: 'School', resolve: sectionUpdate('branding', keepSignature) },
    sessionSettingsUpdate: { type: 'School', resolve: sectionUpdate('sessionSettings') },
    securitySettingsUpdate: { type: 'School', resolve: sectionUpdate('securitySettings') },
    dataManagementSettingsUpdate: {
      type: 'School',
      resolve: sectionUpdate('dataManagementSettings'),
    },
    mobileAppSettingsUpdate: { type: 'School', resolve: sectionUpdate('mobileAppSettings') },
    apiAccessUpdate: { type: 'School', resolve: apiAccessUpdate },
    regenerateApiKey: { type: 'School', resolve: regenerateApiKey },
    passwordUpdate: { type: 'ActionResult', resolve: passwordUpdate },
    submitFeedback: { type: 'School', resolve: submitFeedback },
    deleteFeedback: { type: 'School', resolve: deleteFeedback },
    deleteAccount: { type: 'ActionResult', resolve: deleteAccount },
  },
};

/** Every pushed write of a school record: the administrator's only of their own school. */
export const schoolStoreWrite: StoreWrite = {
  rule: (attempt) => schoolWriteRule(attempt),
  recordRefusal(call, id) {
    if (call.claims.role !== 'admin' || id === call.school) return null;
    return 'Only your own school record can be changed.';
  },
};
