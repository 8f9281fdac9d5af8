import type { App, RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { afterWrite, refuseInput, type WriteRule } from '../../rules/writeRule.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { refreshHeldLessons } from './timetableLessons.js';
import {
  asJson,
  followWeek,
  readWeek,
  storedWeek,
  weekChanges,
  type StoredDay,
} from './timetableWeek.js';
import { changes } from '../../rules/fieldChanges.js';
import { objectInput } from '../platform/input.js';

// The school's periods, one record per category of the education system. Saving a category's
// periods either carries its class timetables along at once (`enforce`) or leaves each of them
// a list of changes for its class teacher to accept.

type Input = Record<string, unknown>;

const categoryOf = (v: unknown): string => {
  const name = typeof v === 'string' ? v.trim() : '';
  if (!name) throw badInput('Choose the category these periods belong to.');
  return name;
};

function weekOf(value: unknown, category: string): StoredDay[] {
  const week = readWeek(value);
  if (typeof week === 'string') throw badInput(`${category}: ${week}`);
  return week;
}

/** A week as a record may hold it: the list itself, or its JSON text. */
function weekValue(value: unknown): unknown {
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value) as unknown;
  } catch {
    return value;
  }
}

/**
 * A pushed category of periods meets the checks its save makes: a category named, and a week
 * of school days whose periods read as the save reads them.
 */
export const periodsWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const after = afterWrite(attempt);
  const create = attempt.action === 'create';
  const category = typeof after.category === 'string' ? after.category.trim() : '';
  if (((create && after.category !== undefined) || changes(attempt, 'category')) && !category)
    return refuseInput('Choose the category these periods belong to.');
  if ((create && after.constraints !== undefined) || changes(attempt, 'constraints')) {
    const week = readWeek(weekValue(after.constraints));
    if (typeof week === 'string') return refuseInput(`${category}: ${week}`);
  }
  return null;
};

export function constraintFor(app: App, school: string, category: string): StoredRecord | null {
  return (
    app.records
      .list('timetable_constraints', { school })
      .find((r) => String(r.data.category ?? '').toLowerCase() === category.toLowerCase()) ?? null
  );
}

const builtOn = (timetable: StoredRecord, constraint: StoredRecord) =>
  idOf(timetable.data.basedOn) === constraint.id;

function applyToTimetables(
  app: App,
  school: string,
  constraint: StoredRecord,
  category: string,
  week: StoredDay[],
  enforce: boolean,
) {
  for (const timetable of app.records.list('timetables', { school })) {
    if (!builtOn(timetable, constraint)) continue;
    const own = storedWeek(timetable.data.constraints);
    if (enforce) {
      const followed = followWeek(own, week);
      app.writer.update(timetable, {
        constraints: asJson(followed),
        syncStatus: 'SYNCED',
        pendingConstraintChanges: null,
        basedOn: constraint.id,
      });
      refreshHeldLessons(app, school, timetable, followed);
      continue;
    }
    const changes = weekChanges(own, week);
    app.writer.update(timetable, {
      syncStatus: changes.length > 0 ? 'ADMIN_UPDATED' : (timetable.data.syncStatus ?? 'SYNCED'),
      pendingConstraintChanges: asJson({
        hasChanges: changes.length > 0,
        enforced: false,
        category,
        constraint: constraint.id,
        changes,
      }),
    });
  }
}

function saveCategory(app: App, school: string, category: string, week: StoredDay[]) {
  const existing = constraintFor(app, school, category);
  const fields = { category, constraints: asJson(week) };
  return existing && !existing.deleted
    ? app.writer.update(existing, fields)
    : app.writer.create('timetable_constraints', school, fields);
}

function saveAll(
  ctx: RequestCtx,
  input: Input,
  entries: Array<{ category: string; week: StoredDay[] }>,
) {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, input.school);
  const enforce = input.enforce === true;
  const app = ctx.app;
  const saved = entries.map(({ category, week }) => {
    const record = saveCategory(app, claims.school, category, week);
    applyToTimetables(app, claims.school, record, category, week, enforce);
    return record.data;
  });
  app.writer.notify(claims.school, [
    'timetable_constraints',
    'timetables',
    ...(enforce ? ['teacher_availability', 'facilities'] : []),
  ]);
  return saved;
}

function modifyTimetableConstraint(args: Input, ctx: RequestCtx) {
  requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const category = categoryOf(input.category);
  return saveAll(ctx, input, [{ category, week: weekOf(input.constraints, category) }])[0];
}

function modifyTimetableConstraints(args: Input, ctx: RequestCtx) {
  requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const list = Array.isArray(input.constraints) ? input.constraints.map(objectInput) : [];
  if (list.length === 0) throw badInput('There are no periods to save.');
  // Every category is checked before any is written: one bad week saves nothing.
  const entries = list.map((entry) => {
    const category = categoryOf(entry.category);
    return { category, week: weekOf(entry.constraints, category) };
  });
  return saveAll(ctx, input, entries);
}

export const timetableConstraintFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    modifyTimetableConstraint: { type: 'TimetableConstraint', resolve: modifyTimetableConstraint },
    modifyTimetableConstraints: {
      type: 'TimetableConstraint',
      resolve: modifyTimetableConstraints,
    },
  },
};
