import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { adminOf, idOf, liveRecord, removed, type Input } from '../platform/schoolRecords.js';
import {
  afterWrite,
  enforce,
  refuseInput,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { changes } from '../../rules/fieldChanges.js';
import { missingRefRefusal } from '../../rules/missingReference.js';
import { objectInput, trimmedText } from '../platform/input.js';
import type { App } from '../../appTypes.js';
import {
  commitRemove,
  listInParent,
  removeChecked,
  updateChecked,
  WriteCall,
  type StoreWrite,
} from '../../rules/storeWrite.js';

// Sessions, their terms, holidays and CASS components as the session manager edits them.
// A session keeps its term ids in order under `terms`; a term keeps its CASS component ids
// under `cass` and its holidays inline; CASS components are records of their own (`cass`).

const STORES = ['sessions', 'terms', 'cass', 'school', 'schools'];

const idList = (v: unknown): string[] =>
  (Array.isArray(v) ? v : []).map((x) =>
    typeof x === 'string' ? x : trimmedText(objectInput(x).id),
  );

const dateOrNull = (v: unknown): Json => (typeof v === 'string' && v !== '' ? v : null);

function yearOf(v: unknown): number {
  const year = Number(v);
  if (!Number.isInteger(year) || year < 2000 || year > 2100)
    throw badInput('The session year must be between 2000 and 2100.');
  return year;
}

function schoolOf(ctx: RequestCtx, claims: TokenClaims): StoredRecord {
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw notFound('School not found.');
  return school;
}

function liveSessions(ctx: RequestCtx, claims: TokenClaims): StoredRecord[] {
  return ctx.app.records.list('sessions', { school: claims.school }).filter((r) => !r.deleted);
}

/** The term as the session manager reads it: components resolved, session as a reference. */
function termAnswer(ctx: RequestCtx, term: StoredRecord) {
  const cass = idList(term.data.cass)
    .map((id) => ctx.app.records.get('cass', id))
    .filter((c): c is StoredRecord => !!c && !c.deleted)
    .map((c) => c.data);
  return { ...term.data, cass, holidays: term.data.holidays ?? [] };
}

function sessionAnswer(ctx: RequestCtx, session: StoredRecord) {
  const terms = idList(session.data.terms)
    .map((id) => ctx.app.records.get('terms', id))
    .filter((t): t is StoredRecord => !!t && !t.deleted)
    .map((t) => termAnswer(ctx, t));
  return { ...session.data, terms, noOfTerms: terms.length };
}

interface CassInput {
  id: string | null;
  name: string;
  percentage: number;
  dueDate: Json;
}

/** Components of a term: each named, 1–100 %, together 100 within 0.01. */
function cassOf(input: Input): CassInput[] {
  const list = Array.isArray(input.cass) ? input.cass.map(objectInput) : [];
  if (list.length === 0) throw badInput('At least one cass component must be added.');
  const cass = list.map((c) => ({
    id: trimmedText(c.id) || null,
    name: trimmedText(c.name),
    percentage: Number(c.percentage),
    dueDate: dateOrNull(c.dueDate),
  }));
  if (cass.some((c) => !c.name || !Number.isFinite(c.percentage) || c.percentage <= 0))
    throw badInput('All cass must have a name and percentage.');
  if (cass.some((c) => c.percentage > 100))
    throw badInput('A cass percentage must be between 1 and 100.');
  const total = cass.reduce((sum, c) => sum + c.percentage, 0);
  if (Math.abs(total - 100) > 0.01)
    throw badInput('Total percentage for all cass components must equal 100%.');
  return cass;
}

function holidaysOf(input: Input): RecordData[] {
  const list = Array.isArray(input.holidays) ? input.holidays.map(objectInput) : [];
  return list.map((h) => {
    const holiday = {
      id: trimmedText(h.id) || newId(),
      title: trimmedText(h.title),
      startDate: dateOrNull(h.startDate),
      endDate: dateOrNull(h.endDate),
    };
    if (!holiday.title || !holiday.startDate || !holiday.endDate)
      throw badInput('All holidays must have a title, start date, and end date.');
    if (String(holiday.endDate) < String(holiday.startDate))
      throw badInput(`Holiday "${holiday.title}" has an end date that is before its start date.`);
    return holiday;
  });
}

/** Creates the term's new components, updates the kept ones and removes the dropped ones. */
function writeCass(
  ctx: RequestCtx,
  claims: TokenClaims,
  termId: string,
  wanted: CassInput[],
  before: string[],
): string[] {
  const { writer, records } = ctx.app;
  const writes = wanted.map((c) => {
    const fields = { name: c.name, percentage: c.percentage, dueDate: c.dueDate, term: termId };
    const found = c.id ? records.get('cass', c.id) : null;
    const existing = found && !found.deleted && found.school === claims.school ? found : null;
    enforce(
      cassComponentWriteRule,
      writeAttempt(ctx.app, claims, 'cass', existing ? 'update' : 'create', existing, fields),
    );
    return { existing, fields };
  });
  // The dropped components go first: a new one may take a dropped one's name, which a
  // computer's table keeps once per term, and it reads the changes in the order written.
  const kept = new Set(writes.flatMap(({ existing }) => (existing ? [existing.id] : [])));
  return ctx.app.db.transaction(() => {
    for (const id of before) {
      if (kept.has(id)) continue;
      const old = records.get('cass', id);
      if (old && !old.deleted) writer.remove(old);
    }
    return writes.map(({ existing, fields }) =>
      existing
        ? writer.update(existing, fields).id
        : writer.create('cass', claims.school, fields).id,
    );
  })();
}

/** Term records and their components for a list of term names, none with dates. */
function createTerms(
  ctx: RequestCtx,
  claims: TokenClaims,
  sessionId: string,
  system: Input,
): string[] {
  const names = (Array.isArray(system.terms) ? system.terms : []).map(String);
  const cassNames = (Array.isArray(system.cass) ? system.cass : []).map(String);
  const weights = Array.isArray(system.cassPercentages) ? system.cassPercentages : [];
  const { writer } = ctx.app;
  return names.map((name) => {
    const term = writer.create('terms', claims.school, {
      name,
      session: sessionId,
      start: null,
      end: null,
      holidays: [],
    });
    const cass = cassNames.map(
      (cassName, i) =>
        writer.create('cass', claims.school, {
          name: cassName,
          percentage: Number(weights[i] ?? 0),
          dueDate: null,
          term: term.id,
        }).id,
    );
    return writer.update(term, { cass }).id;
  });
}

function createSession(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const year = yearOf(input.year);
  const school = schoolOf(ctx, claims);
  const sessions = liveSessions(ctx, claims);
  enforce(sessionWriteRule, writeAttempt(ctx.app, claims, 'sessions', 'create', null, { year }));
  const chosen = input.system ? objectInput(input.system) : null;
  if (chosen && (!trimmedText(chosen.system) || !Array.isArray(chosen.terms)))
    throw badInput('The education system needs a name and terms.');
  const system = chosen ?? objectInput(school.data.educationSystem);
  const { writer } = ctx.app;
  const session = writer.create('sessions', claims.school, {
    year,
    description: trimmedText(input.description),
    currentTerm: 0,
    // The first session of a school is the one it works in.
    isActive: sessions.length === 0,
    terms: [],
  });
  const saved = writer.update(session, {
    terms: createTerms(ctx, claims, session.id, system),
  });
  if (chosen) writer.update(school, { educationSystem: chosen as RecordData });
  writer.notify(claims.school, STORES);
  return sessionAnswer(ctx, saved);
}

function sessionUpdate(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const session = liveRecord(ctx, claims, 'sessions', input.id, 'Session');
  const { writer } = ctx.app;
  const patch: RecordData = {};
  if (input.description !== undefined) patch.description = trimmedText(input.description);
  if (input.year !== undefined && input.year !== null) patch.year = yearOf(input.year);
  if (input.currentTerm !== undefined && input.currentTerm !== null)
    patch.currentTerm = Number(input.currentTerm);
  if (typeof input.isActive === 'boolean') patch.isActive = input.isActive;
  schoolOf(ctx, claims);
  const saved = updateChecked(
    new WriteCall(ctx.app, claims, 'sessions'),
    sessionStoreWrite,
    session,
    patch,
  );
  writer.notify(claims.school, STORES);
  return sessionAnswer(ctx, saved);
}

function deleteSession(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const session = liveRecord(ctx, claims, 'sessions', args.id, 'Session');
  removeChecked(new WriteCall(ctx.app, claims, 'sessions'), sessionStoreWrite, session);
  ctx.app.writer.notify(claims.school, STORES);
  return removed(session.id, 'Session deleted');
}

function termFields(input: Input) {
  const start = dateOrNull(input.start);
  const end = dateOrNull(input.end);
  const holidays = holidaysOf(input);
  const cass = cassOf(input);
  return { name: trimmedText(input.name), start, end, holidays, cass };
}

function createTerm(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const session = liveRecord(ctx, claims, 'sessions', input.session, 'Session');
  const { cass, ...fields } = termFields(input);
  enforce(
    termWriteRule,
    writeAttempt(ctx.app, claims, 'terms', 'create', null, { ...fields, session: session.id }),
  );
  const { writer } = ctx.app;
  const term = writer.create('terms', claims.school, {
    ...fields,
    holidays: fields.holidays,
    session: session.id,
  });
  const saved = writer.update(term, { cass: writeCass(ctx, claims, term.id, cass, []) });
  writer.update(session, { terms: [...idList(session.data.terms), saved.id] });
  writer.notify(claims.school, STORES);
  return termAnswer(ctx, saved);
}

function termUpdate(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const term = liveRecord(ctx, claims, 'terms', input.id, 'Term');
  const { cass, ...fields } = termFields(input);
  enforce(termWriteRule, writeAttempt(ctx.app, claims, 'terms', 'update', term, fields));
  const ids = writeCass(ctx, claims, term.id, cass, idList(term.data.cass));
  const saved = ctx.app.writer.update(term, { ...fields, cass: ids });
  ctx.app.writer.notify(claims.school, STORES);
  return termAnswer(ctx, saved);
}

function deleteTerm(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const term = liveRecord(ctx, claims, 'terms', args.id, 'Term');
  const { writer } = ctx.app;
  commitRemove(new WriteCall(ctx.app, claims, 'terms'), termStoreWrite, term);
  writer.notify(claims.school, STORES);
  return removed(term.id, 'Term deleted');
}

export const sessionFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    createSession: { type: 'Session', resolve: createSession },
    sessionUpdate: { type: 'Session', resolve: sessionUpdate },
    deleteSession: { type: 'DeleteResult', resolve: deleteSession },
    createTerm: { type: 'Term', resolve: createTerm },
    termUpdate: { type: 'Term', resolve: termUpdate },
    deleteTerm: { type: 'DeleteResult', resolve: deleteTerm },
  },
};

/**
 * Every write of a session: a year from 2000 to 2100 that no other session of the school has, a
 * current term among its terms; the active session stays until another is activated.
 */
export const sessionWriteRule: WriteRule = (attempt) => {
  const { action, before } = attempt;
  if (action === 'delete')
    return before?.isActive === true
      ? refuseInput('The active session can’t be deleted. Activate another session first.')
      : null;
  const after = afterWrite(attempt);
  if ((action === 'create' && after.year !== undefined) || changes(attempt, 'year')) {
    const year = Number(after.year);
    if (!Number.isInteger(year) || year < 2000 || year > 2100)
      return refuseInput('The session year must be between 2000 and 2100.');
    // One session per year is the store's unique key, checked as the shape says.
  }
  if (changes(attempt, 'currentTerm')) {
    const current = Number(after.currentTerm);
    const count = idList(after.terms).length;
    if (!Number.isInteger(current) || current < 0 || (count > 0 && current >= count))
      return refuseInput('The current term must be one of the session’s terms.');
  }
  return null;
};

/** The longest a term may run: a school year holds its terms, so no term outlasts a year. */
const LONGEST_TERM_DAYS = 366;
const DAY_MS = 86_400_000;

/** Every write of a term: readable dates, an end not before the start, and no longer than a year. */
export const termWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const noSession = missingRefRefusal(attempt, 'session', 'sessions', 'Session not found.');
  if (noSession) return noSession;
  if (!['start', 'end'].some((f) => changes(attempt, f)) && attempt.action !== 'create')
    return null;
  const after = afterWrite(attempt);
  const at = (v: unknown) =>
    v === null || v === undefined || v === '' ? null : Date.parse(String(v));
  const start = at(after.start);
  const end = at(after.end);
  if (Number.isNaN(start)) return refuseInput('The term start is not a date.');
  if (Number.isNaN(end)) return refuseInput('The term end is not a date.');
  if (start === null || end === null) return null;
  if (end < start) return refuseInput('Term end date must be after start date.');
  if (end - start > LONGEST_TERM_DAYS * DAY_MS)
    return refuseInput('A term can’t run longer than a year. Check the end date.');
  return null;
};

/** Every write of a CASS component: a name, and a weight above 0 and at most 100 %. */
export const cassComponentWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const noTerm = missingRefRefusal(attempt, 'term', 'terms', 'Term not found.');
  if (noTerm) return noTerm;
  const after = afterWrite(attempt);
  // A write is judged on the values it sets; the operation asks for whatever a form left out.
  const sets = (f: string) =>
    attempt.action === 'create' ? after[f] !== undefined : changes(attempt, f);
  if (sets('name') && !trimmedText(after.name))
    return refuseInput('All cass must have a name and percentage.');
  if (sets('percentage')) {
    const percentage = after.percentage;
    if (typeof percentage !== 'number' || !Number.isFinite(percentage) || percentage <= 0)
      return refuseInput('All cass must have a name and percentage.');
    if (percentage > 100) return refuseInput('A cass percentage must be between 1 and 100.');
  }
  return null;
};

/** Removes the term's score components, which belong to no other term. */
function removeComponentsOf(app: App, term: StoredRecord): void {
  for (const cassId of idList(term.data.cass)) {
    const cass = app.records.get('cass', cassId);
    if (cass && !cass.deleted) app.writer.remove(cass);
  }
}

/**
 * Every write of a session: the active session is the school's one session in use (the others
 * stop being active, the school's record names it); its delete takes its terms and their score
 * components.
 */
export const sessionStoreWrite: StoreWrite = {
  rule: (attempt) => sessionWriteRule(attempt),
  afterSave(call, session) {
    if (session.data.isActive !== true) return;
    const { records, writer } = call.app;
    for (const other of records.list('sessions', { school: call.school }))
      if (!other.deleted && other.id !== session.id && other.data.isActive === true)
        writer.update(other, { isActive: false });
    const school = records.get('schools', call.school);
    if (school && !school.deleted && idOf(school.data.session) !== session.id) {
      writer.update(school, { session: session.id, sessionId: session.id });
      call.touched.add('schools');
    }
  },
  remove(call, session) {
    const { records, writer } = call.app;
    for (const termId of idList(session.data.terms)) {
      const term = records.get('terms', termId);
      if (!term || term.deleted) continue;
      removeComponentsOf(call.app, term);
      writer.remove(term);
    }
    writer.remove(session);
    call.touched.add('terms').add('cass');
  },
};

/**
 * Every write of a term: a new term is listed in its session; a term's delete takes its score
 * components and leaves its session's list, the current term staying the same term.
 */
export const termStoreWrite: StoreWrite = {
  rule: (attempt) => termWriteRule(attempt),
  afterSave(call, term, before) {
    if (!before)
      listInParent(call, { store: 'sessions', ref: term.data.session, field: 'terms' }, term.id);
  },
  remove(call, term) {
    const { records, writer } = call.app;
    removeComponentsOf(call.app, term);
    writer.remove(term);
    const session = records.get('sessions', idOf(term.data.session) ?? '');
    if (session && !session.deleted) {
      const ids = idList(session.data.terms);
      const at = ids.indexOf(term.id);
      const terms = ids.filter((id) => id !== term.id);
      let current = Number(session.data.currentTerm ?? 0) || 0;
      // The current term stays the same term when an earlier one goes.
      if (at >= 0 && at < current) current -= 1;
      current = Math.max(0, Math.min(current, terms.length - 1));
      writer.update(session, { terms, currentTerm: current });
    }
    call.touched.add('cass').add('sessions');
  },
};
