import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { applyFilters } from '../../sync/filters.js';
import { scopeFor } from '../../sync/scope.js';
import { withDerivedFields } from '../../sync/derived.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { pageOf } from '../platform/paging.js';
import {
  enforce,
  refuseInput,
  refuseMissing,
  type Refusal,
  type WriteAttempt,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { writes } from '../../rules/fieldChanges.js';
import { schoolRecord } from '../../rules/references.js';
import { trimmedText } from '../platform/input.js';

// Disciplinary records: made and changed by the administrator, read by class teachers and
// administrators. New and changed records reach the clients through the store's pull.

type Input = Record<string, unknown>;

const CATEGORIES = [
  'CONDUCT',
  'ATTENDANCE',
  'ACADEMIC_INTEGRITY',
  'PROPERTY_DAMAGE',
  'BULLYING',
  'UNIFORM_APPEARANCE',
  'OTHER',
];
const SEVERITIES = ['MINOR', 'MODERATE', 'MAJOR', 'SEVERE'];
const STATUSES = ['OPEN', 'RESOLVED', 'ESCALATED'];
const LIMITS: Record<string, number> = {
  title: 200,
  description: 2000,
  actionTaken: 1000,
  resolution: 1000,
};

function oneOf(value: unknown, allowed: string[], what: string, fallback?: string): string {
  if ((value === undefined || value === null || value === '') && fallback) return fallback;
  if (typeof value !== 'string' || !allowed.includes(value))
    throw badInput(`${what} must be one of ${allowed.join(', ')}.`);
  return value;
}

function checkedTexts(input: Input): RecordData {
  const out: RecordData = {};
  for (const [key, max] of Object.entries(LIMITS)) {
    if (!(key in input)) continue;
    const value = input[key] === null ? '' : trimmedText(input[key]);
    if (value.length > max) throw badInput(`The ${key} can be at most ${max} characters.`);
    out[key] = value || null;
  }
  return out;
}

function witnesses(value: unknown): string[] {
  return (Array.isArray(value) ? value : []).map(trimmedText).filter(Boolean);
}

function dayOf(value: unknown): string {
  const t = typeof value === 'string' ? Date.parse(value) : NaN;
  if (!Number.isFinite(t)) throw badInput('Give the day of the incident.');
  return new Date(t).toISOString();
}

const ENUMS: [string, string[], string][] = [
  ['category', CATEGORIES, 'Category'],
  ['severity', SEVERITIES, 'Severity'],
  ['status', STATUSES, 'Status'],
];

const isDay = (v: unknown) => typeof v === 'string' && Number.isFinite(Date.parse(v));

/** The fields the write sets, checked in the order the form asks for them. */
function fieldsProblem(attempt: WriteAttempt): Refusal | null {
  const creating = attempt.action === 'create';
  const change = attempt.change ?? {};
  for (const [key, max] of Object.entries(LIMITS)) {
    if (!writes(attempt, key)) continue;
    if (change[key] !== null && typeof change[key] !== 'string')
      return refuseInput(`The ${key} must be text.`);
    if (trimmedText(change[key]).length > max)
      return refuseInput(`The ${key} can be at most ${max} characters.`);
  }
  if ((creating || writes(attempt, 'title')) && !trimmedText(change.title))
    return refuseInput('Give the record a title.');
  if ((creating || writes(attempt, 'date')) && !isDay(change.date))
    return refuseInput('Give the day of the incident.');
  for (const [key, allowed, what] of ENUMS) {
    const value = change[key];
    // A new record without one takes the form's default.
    if (creating && (value === undefined || value === null || value === '')) continue;
    if (
      (creating || writes(attempt, key)) &&
      !(typeof value === 'string' && allowed.includes(value))
    )
      return refuseInput(`${what} must be one of ${allowed.join(', ')}.`);
  }
  const notified = change.parentNotifiedAt;
  if (writes(attempt, 'parentNotifiedAt') && notified !== null && !isDay(notified))
    return refuseInput('parentNotifiedAt is not a time.');
  return null;
}

/**
 * A disciplinary record: about a student of the school, in a term of the school, titled, on a
 * real day, with a known category, severity and status and texts of bounded length.
 */
export const disciplinaryWriteRule: WriteRule = (attempt) => {
  const { app, claims, action, change } = attempt;
  if (action === 'delete') return null;
  const creating = action === 'create';
  if (
    (creating || writes(attempt, 'student')) &&
    !schoolRecord(app, claims.school, 'students', change?.student)
  )
    return refuseMissing('Student not found.');
  if (
    (creating || writes(attempt, 'term')) &&
    !schoolRecord(app, claims.school, 'terms', change?.term)
  )
    return refuseMissing('Term not found.');
  return fieldsProblem(attempt);
};

/** The fields of the form's input the record keeps, as sent (undefined: not sent). */
function sentFields(input: Input): RecordData {
  const keys = ['student', 'term', 'title', 'description', 'actionTaken', 'resolution', 'date'];
  const out: RecordData = {};
  for (const key of [...keys, 'category', 'severity', 'status', 'parentNotifiedAt'])
    if (input[key] !== undefined) out[key] = input[key] as RecordData[string];
  if (out.student !== undefined) out.student = idOf(out.student);
  if (out.term !== undefined) out.term = idOf(out.term);
  return out;
}

function createDisciplinaryRecord(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, input.school);
  enforce(
    disciplinaryWriteRule,
    writeAttempt(ctx.app, claims, 'disciplinary_records', 'create', null, {
      ...sentFields(input),
      student: idOf(input.student),
      term: idOf(input.term),
      title: (input.title ?? null) as RecordData[string],
      date: (input.date ?? null) as RecordData[string],
    }),
  );
  const student = ownRecord(ctx, claims.school, 'students', idOf(input.student), 'Student');
  const term = ownRecord(ctx, claims.school, 'terms', idOf(input.term), 'Term');
  const texts = checkedTexts(input);
  const record = ctx.app.writer.create('disciplinary_records', claims.school, {
    student: student.id,
    term: term.id,
    session: idOf(term.data.session),
    date: dayOf(input.date),
    category: oneOf(input.category, CATEGORIES, 'Category', 'CONDUCT'),
    severity: oneOf(input.severity, SEVERITIES, 'Severity', 'MINOR'),
    status: oneOf(input.status, STATUSES, 'Status', 'OPEN'),
    description: null,
    actionTaken: null,
    resolution: null,
    ...texts,
    witnesses: witnesses(input.witnesses),
    parentNotified: input.parentNotified === true,
    parentNotifiedAt: input.parentNotified === true ? new Date().toISOString() : null,
    reportedBy: { id: claims.school, model: 'School' },
    attachments: [],
  });
  ctx.app.writer.notify(claims.school, ['disciplinary_records']);
  return record.data;
}

function updateDisciplinaryRecord(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const existing = ownRecord(ctx, claims.school, 'disciplinary_records', input.id, 'Record');
  // Every field the form sends is checked, changed or not.
  const sent = sentFields(input);
  enforce(disciplinaryWriteRule, {
    ...writeAttempt(ctx.app, claims, 'disciplinary_records', 'update', existing, sent),
    checkEverySent: true,
  });
  const patch: RecordData = checkedTexts(input);
  if (input.status !== undefined) patch.status = oneOf(input.status, STATUSES, 'Status');
  if (input.category !== undefined) patch.category = oneOf(input.category, CATEGORIES, 'Category');
  if (input.severity !== undefined) patch.severity = oneOf(input.severity, SEVERITIES, 'Severity');
  if (input.witnesses !== undefined) patch.witnesses = witnesses(input.witnesses);
  if (input.date !== undefined) patch.date = dayOf(input.date);
  if (input.term !== undefined)
    patch.term = ownRecord(ctx, claims.school, 'terms', idOf(input.term), 'Term').id;
  if (typeof input.parentNotified === 'boolean') patch.parentNotified = input.parentNotified;
  if (input.parentNotifiedAt !== undefined)
    patch.parentNotifiedAt =
      input.parentNotifiedAt === null ? null : dayOrInstant(input.parentNotifiedAt);
  const saved = ctx.app.writer.update(existing, patch);
  ctx.app.writer.notify(claims.school, ['disciplinary_records']);
  return saved.data;
}

/** A deleted record leaves a tombstone in the pull, so every copy drops it on its next sync. */
function deleteDisciplinaryRecord(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const existing = ownRecord(ctx, claims.school, 'disciplinary_records', args.id, 'Record');
  ctx.app.writer.remove(existing);
  ctx.app.writer.notify(claims.school, ['disciplinary_records']);
  return { success: true, message: 'Disciplinary record deleted', id: existing.id };
}

function dayOrInstant(value: unknown): string {
  const t = typeof value === 'string' ? Date.parse(value) : NaN;
  if (!Number.isFinite(t)) throw badInput('parentNotifiedAt is not a time.');
  return new Date(t).toISOString();
}

/**
 * The records a caller may read, newest day first. `class` means the students in that section
 * now, so a record follows its student to a new class.
 */
function disciplinaryRecords(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = { ...((args.input ?? {}) as Input) };
  requireOwnSchool(claims, input.school);
  const scope = scopeFor(ctx.app, claims, 'disciplinary_records');
  let records = ctx.app.records
    .list('disciplinary_records', { school: claims.school })
    .map((r) => r.data)
    .filter(scope);
  const section = idOf(input.class);
  delete input.class;
  if (section) {
    const inSection = new Set(
      ctx.app.records
        .list('students', { school: claims.school })
        .filter((s) => idOf(s.data.class) === section)
        .map((s) => s.id),
    );
    records = records.filter((r) => inSection.has(idOf(r.student) ?? ''));
  }
  records = applyFilters(records, input).sort((a, b) =>
    String(b.date ?? '').localeCompare(String(a.date ?? '')),
  );
  const page = pageOf(records, input);
  const items = withDerivedFields(ctx.app, 'disciplinary_records', claims.school, page.items);
  return { ...page, items: items.map((r) => ({ ...r, __typename: 'DisciplinaryRecord' })) };
}

export const disciplineFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    disciplinaryRecords: { type: 'DisciplinaryRecordPage', resolve: disciplinaryRecords },
  },
  mutation: {
    createDisciplinaryRecord: { type: 'DisciplinaryRecord', resolve: createDisciplinaryRecord },
    updateDisciplinaryRecord: { type: 'DisciplinaryRecord', resolve: updateDisciplinaryRecord },
    deleteDisciplinaryRecord: { type: 'DeleteResult', resolve: deleteDisciplinaryRecord },
  },
};
