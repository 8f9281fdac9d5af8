import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { roundMoney } from '../finance/billing.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { EVENTS } from './schoolEvents.js';
import { serverNow } from '../platform/serverClock.js';
import { currentTermId } from '../students/studentPage.js';
import {
  afterWrite,
  enforce,
  refuseInput,
  type WriteRule,
  writeAttempt,
  readerCtx,
  refusalOf,
} from '../../rules/writeRule.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import { trimmedText } from '../platform/input.js';
import { removeChecked, WriteCall, type StoreWrite } from '../../rules/storeWrite.js';

// Clubs with their advisor, officers, roster and dues.
//
// Dues rule: a club with a dues amount keeps, per member, one dues record per term (whatever
// the frequency, which only tells members how often the club asks). A record is made the first
// time a payment or waiver is entered for the school's current term, owing the club's amount;
// payments add up, and the record reads PAID once they reach the amount due, PARTIAL before.
// A waiver marks the term's record WAIVED and keeps whatever was paid. `currentTermDues` is the
// record of the school's current term, or null.

type Input = Record<string, unknown>;
type Entry = RecordData;

const STORE = 'clubs';
const FREQUENCIES = ['ONE_TIME', 'TERM', 'ANNUAL'];
const METHODS = ['CASH', 'BANK_TRANSFER', 'OTHER'];
const DECISIONS = ['ACTIVE', 'REJECTED'];
const MAX_NAME = 120;
const MAX_TEXT = 2000;

const entriesOf = (v: unknown): Entry[] =>
  Array.isArray(v) ? v.filter((e): e is Entry => !!e && typeof e === 'object') : [];

function optionalText(v: unknown, max: number, what: string): string | null {
  const value = trimmedText(v);
  if (value.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  return value || null;
}

function optionalNumber(v: unknown, what: string, whole: boolean): number | null {
  if (v === undefined || v === null || v === '') return null;
  if (typeof v !== 'number' || !Number.isFinite(v) || v < 0 || (whole && !Number.isInteger(v)))
    throw badInput(`${what} must be ${whole ? 'a whole number' : 'a number'} of 0 or more.`);
  return v;
}

function officers(ctx: RequestCtx, school: string, v: unknown, before: Entry[]): Entry[] {
  if (v === undefined) return before;
  if (!Array.isArray(v)) throw badInput('The leadership team is a list.');
  const now = serverNow(ctx.app).toISOString();
  return entriesOf(v).map((o) => {
    const role = optionalText(o.role, MAX_NAME, 'A role');
    if (!role) throw badInput('Give every officer a role.');
    const student = ownRecord(ctx, school, 'students', idOf(o.student), 'Student').id;
    const same = before.find((b) => idOf(b.student) === student && trimmedText(b.role) === role);
    return { id: same?.id ?? newId(), role, student, assignedDate: same?.assignedDate ?? now };
  });
}

function clubRecordFields(
  ctx: RequestCtx,
  school: string,
  input: Input,
  before: RecordData | null,
) {
  const has = (k: string) => input[k] !== undefined;
  const pick = (k: string) => (has(k) ? input[k] : before?.[k]);
  const name = optionalText(pick('name'), MAX_NAME, 'A club name');
  if (!name) throw badInput('Enter a club name.');
  const frequency = trimmedText(pick('duesFrequency')) || 'TERM';
  if (!FREQUENCIES.includes(frequency))
    throw badInput(`The dues frequency must be one of ${FREQUENCIES.join(', ')}.`);
  const advisor = idOf(pick('staffInCharge'));
  const duesAmount = optionalNumber(pick('duesAmount'), 'The dues amount', false);
  return {
    name,
    description: optionalText(pick('description'), MAX_TEXT, 'The description'),
    category: optionalText(pick('category'), MAX_NAME, 'The category'),
    staffInCharge: advisor ? ownRecord(ctx, school, 'teachers', advisor, 'Teacher').id : null,
    isActive: pick('isActive') !== false,
    maxMembers: optionalNumber(pick('maxMembers'), 'The member limit', true),
    duesAmount: duesAmount === null ? null : roundMoney(duesAmount),
    duesFrequency: frequency,
    leadershipTeam: officers(ctx, school, input.leadershipTeam, entriesOf(before?.leadershipTeam)),
  };
}

const activeCount = (data: RecordData | null) =>
  entriesOf(data?.membership).filter((m) => m.status === 'ACTIVE').length;

/**
 * A club's fields as its form sends them (its advisor a teacher, its officers students of the
 * school, its dues a sum from 0), and no more active members than the club takes: members join
 * through the roster, which holds that limit.
 */
export const clubWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const changed = writtenFields(attempt);
  if (attempt.action === 'update' && !Object.keys(changed).length) return null;
  const school = attempt.claims.school;
  const bad = refusalOf(() =>
    clubRecordFields(readerCtx(attempt.app), school, changed, attempt.before),
  );
  if (bad) return bad;
  if (changed.membership === undefined) return null;
  const after = afterWrite(attempt);
  const max = after.maxMembers;
  const active = activeCount(after);
  return typeof max === 'number' && active > max && active > activeCount(attempt.before)
    ? refuseInput(`This club is full (${max} members).`)
    : null;
};

/** The derived parts every write refreshes: the active member ids and each current record. */
function withDerived(ctx: RequestCtx, school: string, data: RecordData): RecordData {
  const term = currentTermId(ctx.app, school);
  const membership = entriesOf(data.membership).map(
    (m): Entry => ({
      ...m,
      currentTermDues: entriesOf(m.duesByTerm).find((d) => idOf(d.term) === term) ?? null,
    }),
  );
  const members = membership.filter((m) => m.status === 'ACTIVE').map((m) => idOf(m.student));
  return { ...data, membership, members };
}

function createClub(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, idOf(input.school));
  const fields = clubRecordFields(ctx, claims.school, input, null);
  enforce(clubWriteRule, writeAttempt(ctx.app, claims, STORE, 'create', null, fields));
  const saved = ctx.app.writer.create(STORE, claims.school, {
    ...withDerived(ctx, claims.school, { ...fields, membership: [] }),
    activities: [],
    leader: null,
  });
  ctx.app.writer.notify(claims.school, [STORE]);
  return saved.data;
}

function updateClub(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const rec = ownRecord(ctx, claims.school, STORE, input.id, 'Club');
  const fields = clubRecordFields(ctx, claims.school, input, rec.data);
  enforce(clubWriteRule, writeAttempt(ctx.app, claims, STORE, 'update', rec, fields));
  const saved = ctx.app.writer.update(
    rec,
    withDerived(ctx, claims.school, { ...rec.data, ...fields }),
  );
  ctx.app.writer.notify(claims.school, [STORE]);
  return saved.data;
}

function deleteClub(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = ownRecord(ctx, claims.school, STORE, args.id, 'Club');
  const call = new WriteCall(ctx.app, claims, STORE);
  removeChecked(call, clubStoreWrite, rec);
  call.notify();
  return { success: true, message: 'Club deleted', id: rec.id };
}

/** Every write of a club; its activities stay on the calendar as ordinary events. */
export const clubStoreWrite: StoreWrite = {
  rule: clubWriteRule,
  remove(call, club) {
    call.app.writer.remove(club);
    for (const event of call.app.records.list(EVENTS, { school: call.school })) {
      if (event.deleted) continue;
      if (idOf(event.data.club) !== club.id && idOf(event.data.clubId) !== club.id) continue;
      call.app.writer.update(event, { club: null, clubId: null });
      call.touched.add(EVENTS);
    }
  },
};

// ---- roster ----------------------------------------------------------------------------------

interface RosterChange {
  club: StoredRecord;
  membership: Entry[];
  school: string;
}

function rosterOf(ctx: RequestCtx, input: Input): RosterChange & { student: string } {
  const claims = requireRole(ctx, 'admin');
  const club = ownRecord(ctx, claims.school, STORE, idOf(input.club), 'Club');
  const student = ownRecord(ctx, claims.school, 'students', idOf(input.student), 'Student').id;
  return { club, membership: entriesOf(club.data.membership), school: claims.school, student };
}

function saveRoster(ctx: RequestCtx, change: RosterChange) {
  const saved = ctx.app.writer.update(
    change.club,
    withDerived(ctx, change.school, { ...change.club.data, membership: change.membership }),
  );
  ctx.app.writer.notify(change.school, [STORE]);
  return saved.data;
}

function requireRoom(club: StoredRecord, membership: Entry[]) {
  const max = club.data.maxMembers;
  const active = membership.filter((m) => m.status === 'ACTIVE').length;
  if (typeof max === 'number' && active >= max)
    throw badInput(`This club is full (${max} members).`);
}

const entryOf = (membership: Entry[], student: string) =>
  membership.find((m) => idOf(m.student) === student) ?? null;

function addClubMember(args: Input, ctx: RequestCtx) {
  const change = rosterOf(ctx, (args.input ?? {}) as Input);
  const now = serverNow(ctx.app).toISOString();
  const entry = entryOf(change.membership, change.student);
  if (entry?.status === 'ACTIVE') throw badInput('This student is already a member.');
  requireRoom(change.club, change.membership);
  const by = { id: change.school, model: 'School' };
  const joined = {
    id: entry?.id ?? newId(),
    student: change.student,
    requestedDate: entry?.requestedDate ?? now,
    duesByTerm: entriesOf(entry?.duesByTerm),
    status: 'ACTIVE',
    decidedDate: now,
    decidedBy: by,
  };
  const others = change.membership.filter((m) => m !== entry);
  return saveRoster(ctx, { ...change, membership: [...others, joined] });
}

function decideMembership(args: Input, ctx: RequestCtx) {
  const input = (args.input ?? {}) as Input;
  const change = rosterOf(ctx, input);
  const decision = trimmedText(input.decision);
  if (!DECISIONS.includes(decision)) throw badInput('The decision is ACTIVE or REJECTED.');
  const entry = entryOf(change.membership, change.student);
  if (!entry || entry.status !== 'PENDING') throw notFound('No pending request from this student.');
  if (decision === 'ACTIVE') requireRoom(change.club, change.membership);
  const decided = {
    ...entry,
    status: decision,
    decidedDate: serverNow(ctx.app).toISOString(),
    decidedBy: (input.decidedBy ?? { id: change.school, model: 'School' }) as Json,
  };
  return saveRoster(ctx, {
    ...change,
    membership: change.membership.map((m) => (m === entry ? decided : m)),
  });
}

function removeClubMember(args: Input, ctx: RequestCtx) {
  const change = rosterOf(ctx, (args.input ?? {}) as Input);
  const entry = entryOf(change.membership, change.student);
  if (!entry) throw notFound('This student is not in the club.');
  return saveRoster(ctx, { ...change, membership: change.membership.filter((m) => m !== entry) });
}

// ---- dues ------------------------------------------------------------------------------------

function duesChange(ctx: RequestCtx, input: Input, apply: (due: Entry, now: string) => Entry) {
  const change = rosterOf(ctx, input);
  const entry = entryOf(change.membership, change.student);
  if (!entry || entry.status !== 'ACTIVE') throw badInput('This student is not an active member.');
  const amount = change.club.data.duesAmount;
  if (typeof amount !== 'number' || amount <= 0) throw badInput('This club has no dues set.');
  const term = currentTermId(ctx.app, change.school);
  if (!term) throw badInput('The school has no current term to record dues against.');
  const records = entriesOf(entry.duesByTerm);
  const existing = records.find((d) => idOf(d.term) === term);
  const base: Entry = existing ?? {
    term,
    amountDue: amount,
    amountPaid: 0,
    status: 'UNPAID',
    paidDate: null,
    method: null,
    recordedBy: null,
    notes: null,
  };
  const updated = apply(base, serverNow(ctx.app).toISOString());
  const duesByTerm = existing
    ? records.map((d) => (d === existing ? updated : d))
    : [...records, updated];
  return saveRoster(ctx, {
    ...change,
    membership: change.membership.map((m) => (m === entry ? { ...m, duesByTerm } : m)),
  });
}

function recordDuesPayment(args: Input, ctx: RequestCtx) {
  const input = (args.input ?? {}) as Input;
  const paid = input.amountPaid;
  if (typeof paid !== 'number' || !Number.isFinite(paid) || paid <= 0)
    throw badInput('Enter an amount paid greater than zero.');
  const method = trimmedText(input.method) || 'CASH';
  if (!METHODS.includes(method)) throw badInput(`The method must be one of ${METHODS.join(', ')}.`);
  const notes = optionalText(input.notes, MAX_TEXT, 'The notes');
  return duesChange(ctx, input, (due, now) => {
    if (due.status === 'WAIVED') throw badInput("This term's dues were waived.");
    const total = roundMoney(Number(due.amountPaid ?? 0) + paid);
    return {
      ...due,
      amountPaid: total,
      status: total >= Number(due.amountDue) ? 'PAID' : 'PARTIAL',
      paidDate: now,
      method,
      recordedBy: (input.recordedBy ?? null) as Json,
      notes,
    };
  });
}

function waiveDues(args: Input, ctx: RequestCtx) {
  const input = (args.input ?? {}) as Input;
  const notes = optionalText(input.notes, MAX_TEXT, 'The notes');
  return duesChange(ctx, input, (due) => {
    if (due.status === 'PAID') throw badInput("This term's dues are already paid.");
    return { ...due, status: 'WAIVED', recordedBy: (input.recordedBy ?? null) as Json, notes };
  });
}

export const clubFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    createClub: { type: 'Club', resolve: createClub },
    updateClub: { type: 'Club', resolve: updateClub },
    deleteClub: { type: 'DeleteResult', resolve: deleteClub },
    addClubMember: { type: 'Club', resolve: addClubMember },
    decideMembership: { type: 'Club', resolve: decideMembership },
    removeClubMember: { type: 'Club', resolve: removeClubMember },
    recordDuesPayment: { type: 'Club', resolve: recordDuesPayment },
    waiveDues: { type: 'Club', resolve: waiveDues },
  },
};
