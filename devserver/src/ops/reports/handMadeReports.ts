import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { forbidden, notFound, type GqlError } from '../../graphql/errors.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { recordOfPeriod } from '../../sync/periodKeys.js';
import { scopeFor, writeCheckFor } from '../../sync/scope.js';
import {
  enforce,
  refusalOf,
  writeAttempt,
  type Refusal,
  type WriteAttempt,
  type WriteRule,
} from '../../rules/writeRule.js';
import { requireOwnSchool } from '../platform/guard.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { oneOf } from './reportValues.js';

// What the weekly and mid-term reports' hand edits do alike: the status an edit is saved as, the
// people and term a new report names, the caller's reach, and the create, save and delete.

type Input = Record<string, unknown>;

/** What checks a report's content, as a hand edit or a push gives it. */
type ContentCheck = (app: App, school: string, input: Input, stored?: RecordData) => RecordData;

/** A status a hand edit may set: the class editor's "Save as". */
export const savedStatus = (value: unknown) =>
  oneOf(value, ['DRAFT', 'SUBMITTED'], 'A saved report’s status');

const statusTimes = (status: string | null, now: string): RecordData =>
  status === 'SUBMITTED' ? { submittedAt: now } : {};

/**
 * The student, class, teacher and term a new report names, each of the caller's school, as is
 * the school the input names.
 */
export function reportOwners(ctx: RequestCtx, claims: TokenClaims, input: Input): RecordData {
  requireOwnSchool(claims, input.school);
  const student = ownRecord(ctx, claims.school, 'students', idOf(input.student), 'Student');
  const section = ownRecord(ctx, claims.school, 'class_sections', idOf(input.class), 'Class');
  const term = ownRecord(ctx, claims.school, 'terms', idOf(input.term), 'Term');
  const teacher = idOf(input.teacher)
    ? ownRecord(ctx, claims.school, 'teachers', idOf(input.teacher), 'Teacher').id
    : null;
  return { student: student.id, class: section.id, teacher, term: term.id };
}

/** The rule's check of the content fields a write changes, as the edit form checks them. */
export function contentRefusal(
  contentOf: ContentCheck,
  attempt: WriteAttempt,
  changed: readonly string[],
): Refusal | null {
  if (!changed.length) return null;
  const given = Object.fromEntries(changed.map((f) => [f, attempt.change?.[f]]));
  return refusalOf(() =>
    contentOf(attempt.app, attempt.claims.school, given, attempt.before ?? {}),
  );
}

/** The hand edits of one kind of report: its store, its write rule and its content checks. */
export function handMadeReports(store: string, rule: WriteRule, contentOf: ContentCheck) {
  const refuseOutsideReach = (ctx: RequestCtx, claims: TokenClaims, record: RecordData) => {
    const why = writeCheckFor(ctx.app, claims, store)(record);
    if (why) throw forbidden(why);
  };
  /** A live report of the caller's school that the caller may reach. */
  const reportFor = (ctx: RequestCtx, claims: TokenClaims, id: unknown): StoredRecord => {
    const rec = ownRecord(ctx, claims.school, store, id, 'Report');
    if (!scopeFor(ctx.app, claims, store)(rec.data)) throw notFound('Report not found.');
    return rec;
  };
  return {
    reportFor,
    refuseOutsideReach,
    /**
     * A new report's write, with the time of the status it is saved as, checked by the caller's
     * reach and the rule; `twin` is the refusal where the student already has a report of the
     * period.
     */
    create(
      ctx: RequestCtx,
      claims: TokenClaims,
      input: Input,
      given: RecordData,
      twin: GqlError,
    ): StoredRecord {
      const status = typeof given.status === 'string' ? given.status : null;
      const fields = { ...given, ...statusTimes(status, new Date().toISOString()) };
      refuseOutsideReach(ctx, claims, fields);
      enforce(rule, writeAttempt(ctx.app, claims, store, 'create', null, input as RecordData));
      if (recordOfPeriod(ctx.app, claims.school, store, fields)) throw twin;
      return ctx.app.writer.create(store, claims.school, fields);
    },
    /** An edit's save: its content and the status it is saved as, checked and written. */
    save(ctx: RequestCtx, claims: TokenClaims, existing: StoredRecord, input: Input) {
      enforce(rule, writeAttempt(ctx.app, claims, store, 'update', existing, input as RecordData));
      const patch = contentOf(ctx.app, claims.school, input, existing.data);
      const status = savedStatus(input.status);
      if (status) Object.assign(patch, { status }, statusTimes(status, new Date().toISOString()));
      refuseOutsideReach(ctx, claims, { ...existing.data, ...patch });
      return ctx.app.writer.update(existing, patch);
    },
    /** A report's delete, where the caller may reach it and the rule allows it. */
    remove(ctx: RequestCtx, claims: TokenClaims, id: unknown): void {
      const existing = reportFor(ctx, claims, id);
      refuseOutsideReach(ctx, claims, existing.data);
      enforce(rule, writeAttempt(ctx.app, claims, store, 'delete', existing, null));
      ctx.app.writer.remove(existing);
    },
  };
}
