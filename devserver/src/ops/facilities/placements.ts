import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import {
  enforce,
  refuseInput,
  writeAttempt,
  type Refusal,
  type WriteAttempt,
  type WriteRule,
} from '../../rules/writeRule.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool } from '../platform/guard.js';
import { objectInput, trimmedText } from '../platform/input.js';
import { pageOf } from '../platform/paging.js';
import { pickSent } from './assetFields.js';

// What the hostel and the transport do alike: the places they keep (rooms, vehicles) edited by
// their forms, and the placements in them (a student's bed, a member of staff on a vehicle),
// which are made once and afterwards only ever ended.

export const liveRecords = (ctx: Pick<RequestCtx, 'app'>, store: string, school: string) =>
  ctx.app.records.list(store, { school }).filter((r) => !r.deleted);

/** A store a form edits: what the record is called in a refusal, its fields' checks, its rule. */
export interface FormStore {
  readonly store: string;
  readonly what: string;
  readonly fields: Record<string, (v: unknown) => Json>;
  readonly rule: WriteRule;
}

/** A form's edit of one record: the fields it sent, checked by the store's rule, and written. */
export function formEdit(
  ctx: RequestCtx,
  claims: TokenClaims,
  form: FormStore,
  args: Record<string, unknown>,
): StoredRecord {
  const input = objectInput(args.input);
  const record = ownRecord(ctx, claims.school, form.store, idOf(input.id), form.what);
  const changes = pickSent(input, form.fields);
  enforce(form.rule, writeAttempt(ctx.app, claims, form.store, 'update', record, changes));
  const saved = ctx.app.writer.update(record, changes);
  ctx.app.writer.notify(claims.school, [form.store]);
  return saved;
}

/** How a kind of placement ends, and what it says to a change it refuses. */
export interface Ending {
  /** What the placement was made with and keeps. */
  readonly kept: readonly string[];
  readonly endedStatus: string;
  /** The refusal of any change once the placement has ended. */
  readonly alreadyEnded: string;
  /** The refusal of any change but the ending. */
  readonly onlyEnded: string;
}

/** Why an update of a placement may not stand: it is only ever ended, and only once. */
function endingRefusal(
  ending: Ending,
  before: RecordData | null,
  changed: RecordData,
): Refusal | null {
  if (!Object.keys(changed).length) return null;
  if (before?.status !== 'ACTIVE') return refuseInput(ending.alreadyEnded);
  const moved = ending.kept.filter((k) => k in changed);
  if (moved.length || (changed.status !== undefined && changed.status !== ending.endedStatus))
    return refuseInput(ending.onlyEnded);
  return null;
}

/**
 * A kind of placement a page lists: its store, its type, the field naming its place, and the
 * field of the time it is listed by (the earliest first, unless `newestFirst`).
 */
export interface PlacementList {
  readonly store: string;
  readonly type: string;
  readonly place: string;
  readonly by: string;
  readonly newestFirst?: boolean;
}

/** A page of placements, of the place and the status the input names (either or both). */
export function placementPage(
  ctx: RequestCtx,
  claims: TokenClaims,
  list: PlacementList,
  input: Record<string, unknown>,
) {
  requireOwnSchool(claims, idOf(input.school));
  const place = idOf(input[list.place]);
  const status = trimmedText(input.status).toUpperCase();
  const items = liveRecords(ctx, list.store, claims.school)
    .map((a) => a.data)
    .filter((a) => (!place || idOf(a[list.place]) === place) && (!status || a.status === status))
    .sort((a, b) => {
      const order = trimmedText(a[list.by]).localeCompare(trimmedText(b[list.by]));
      return list.newestFirst ? -order : order;
    })
    .map((a) => ({ ...a, __typename: list.type }));
  return { __typename: `${list.type}Page`, ...pageOf(items, input) };
}

/**
 * A placement's rule: its delete is free, an update may only end it, and `made` checks a new
 * one with the fields it is written with.
 */
export function placementRule(
  ending: Ending,
  made: (attempt: WriteAttempt, changed: RecordData) => Refusal | null,
): WriteRule {
  return (attempt) => {
    if (attempt.action === 'delete') return null;
    const changed = writtenFields(attempt);
    if (attempt.action === 'update') return endingRefusal(ending, attempt.before, changed);
    return made(attempt, changed);
  };
}

/** A placement ended with `fields`, checked by its store's rule; `notice` names what changed. */
export function endPlacement(
  ctx: RequestCtx,
  claims: TokenClaims,
  placement: Omit<FormStore, 'fields'>,
  id: unknown,
  fields: RecordData,
  notice: readonly string[],
): StoredRecord {
  const record = ownRecord(ctx, claims.school, placement.store, idOf(id), placement.what);
  enforce(placement.rule, writeAttempt(ctx.app, claims, placement.store, 'update', record, fields));
  const saved = ctx.app.writer.update(record, fields);
  ctx.app.writer.notify(claims.school, [...notice]);
  return saved;
}
