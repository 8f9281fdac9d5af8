import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { assignAward, personRef, roleKeys, sessionAndTerm } from './awards.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireAuth, requireOwnSchool, requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import {
  enforce,
  refuseInput,
  type Refusal,
  type WriteAttempt,
  type WriteRule,
  writeAttempt,
  readerCtx,
  refusalOf,
} from '../../rules/writeRule.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import { serverRef } from '../../rules/references.js';
import { trimmedText } from '../platform/input.js';

// Elections and polls. Ballots are cast by the voters' own apps (here: test control); every
// cast vote is published to the session's tally listeners, and every write feeds the pull.

type Input = Record<string, unknown>;
type Nominee = RecordData & { nominee: RecordData; voteCount: number };

const STORE = 'vote_sessions';
const VOTER_ROLES = ['STUDENT', 'TEACHER', 'NON_TEACHING_STAFF', 'ALL_STAFF'];
const DECIDERS = ['VOTES', 'ADMIN', 'TEACHER', 'SYSTEM'];
const LIMITS = { title: 200, description: 2000, reason: 500 };

export const voteTopics = {
  tally: (session: string) => `voteSessionTallyUpdated:${session}`,
};

function limited(value: unknown, max: number, what: string): string {
  const t = trimmedText(value);
  if (t.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  return t;
}

function instant(value: unknown, what: string): string {
  const t = typeof value === 'string' ? Date.parse(value) : NaN;
  if (!Number.isFinite(t)) throw badInput(`${what} is not a time.`);
  return new Date(t).toISOString();
}

const nomineesOf = (rec: StoredRecord): Nominee[] =>
  (Array.isArray(rec.data.nominees) ? rec.data.nominees : []) as Nominee[];

const samePerson = (a: unknown, b: unknown) =>
  idOf((a as Input | null)?.id ?? a) === idOf((b as Input | null)?.id ?? b);

function createVoteSession(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, idOf(input.school));
  const title = limited(input.title, LIMITS.title, 'The title');
  if (!title) throw badInput('Enter a title.');
  const applicableTo = roleKeys(input.applicableTo, VOTER_ROLES);
  if (applicableTo.length !== 1) throw badInput('Choose who votes.');
  const decidedBy = trimmedText(input.decidedBy) || 'VOTES';
  if (!DECIDERS.includes(decidedBy)) throw badInput(`decidedBy is one of ${DECIDERS.join(', ')}.`);
  const duration = (input.duration ?? {}) as Input;
  const start = instant(duration.start, 'The opening time');
  const end = duration.end ? instant(duration.end, 'The closing time') : null;
  if (end && end <= start) throw badInput('Voting must close after it opens.');
  const raw = Array.isArray(input.nominees) ? (input.nominees as Input[]) : [];
  const people = raw.map((n) => personRef(ctx, claims.school, n?.nominee, 'Nominee'));
  if (new Set(people.map((p) => p.id)).size !== people.length)
    throw badInput('A person can be on the ballot only once.');
  if (people.length < 2) throw badInput('A ballot needs at least 2 nominees.');
  const model = input.voteSessionModel as Input | null | undefined;
  const linked = model
    ? {
        id: ownRecord(ctx, claims.school, 'awards', idOf(model.id), 'Award').id,
        model: 'Award',
      }
    : null;
  const fields: RecordData = {
    title,
    description: limited(input.description, LIMITS.description, 'The description') || null,
    remarks: null,
    status: 'PENDING',
    decidedBy,
    initiatedBy: 'ADMIN',
    applicableTo,
    ...sessionAndTerm(ctx, claims.school, input),
    duration: { start, end },
    voteSessionModel: linked,
    nominees: people.map((nominee) => ({
      id: newId(),
      nominee,
      isSelected: false,
      isDisqualified: false,
      disqualifiedReason: null,
      disqualifiedOn: null,
      disqualifiedBy: null,
      voteCount: 0,
    })),
    result: [],
    voteRecords: [],
  };
  enforce(voteSessionWriteRule, writeAttempt(ctx.app, claims, STORE, 'create', null, fields));
  const saved = ctx.app.writer.create(STORE, claims.school, fields);
  ctx.app.writer.notify(claims.school, [STORE]);
  return saved.data;
}

function pendingSession(ctx: RequestCtx, claims: TokenClaims, id: unknown) {
  const rec = ownRecord(ctx, claims.school, STORE, id, 'Vote session');
  // Asked with no fields: whether the session takes any change at all.
  enforce(voteSessionWriteRule, writeAttempt(ctx.app, claims, STORE, 'update', rec, null));
  return rec;
}

function updateVoteSession(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const rec = pendingSession(ctx, claims, input.id);
  // Only the administrator's own way out: concluding has its own operation with its rules.
  if (input.status !== 'CANCELLED') throw badInput('A vote session can only be cancelled here.');
  const saved = ctx.app.writer.update(rec, { status: 'CANCELLED' });
  ctx.app.writer.notify(claims.school, [STORE]);
  return saved.data;
}

function deleteVoteSession(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = ownRecord(ctx, claims.school, STORE, args.id, 'Vote session');
  ctx.app.writer.remove(rec);
  ctx.app.writer.notify(claims.school, [STORE]);
  return {
    __typename: 'DeleteResult',
    success: true,
    message: 'Vote session deleted.',
    id: rec.id,
  };
}

const statusOf = (data: RecordData | null) => String(data?.status ?? 'PENDING').toUpperCase();

const countOf = (n: unknown) => Number((n as RecordData | null)?.voteCount) || 0;

/** The ballot's fields a new session sends, each as the opening form must send it. */
function ballotRefusal(attempt: WriteAttempt, changed: RecordData): Refusal | null {
  const ctx = readerCtx(attempt.app);
  const school = attempt.claims.school;
  return refusalOf(() => {
    if (changed.title !== undefined && !limited(changed.title, LIMITS.title, 'The title'))
      throw badInput('Enter a title.');
    if (changed.applicableTo !== undefined) {
      if (roleKeys(changed.applicableTo, VOTER_ROLES).length !== 1)
        throw badInput('Choose who votes.');
    }
    const decidedBy = changed.decidedBy;
    if (decidedBy !== undefined && decidedBy !== null && !DECIDERS.includes(trimmedText(decidedBy)))
      throw badInput(`decidedBy is one of ${DECIDERS.join(', ')}.`);
    if (changed.duration !== undefined) {
      const duration = (changed.duration ?? {}) as Input;
      const start = instant(duration.start, 'The opening time');
      const end = duration.end ? instant(duration.end, 'The closing time') : null;
      if (end && end <= start) throw badInput('Voting must close after it opens.');
    }
    if (changed.nominees !== undefined) {
      const raw = Array.isArray(changed.nominees) ? (changed.nominees as Input[]) : [];
      const people = raw.map((n) =>
        serverRef(asRef(n?.nominee))
          ? personRef(ctx, school, n?.nominee, 'Nominee')
          : { id: idOf(asRef(n?.nominee)) },
      );
      if (new Set(people.map((p) => p.id)).size !== people.length)
        throw badInput('A person can be on the ballot only once.');
      if (people.length < 2) throw badInput('A ballot needs at least 2 nominees.');
    }
    const linked = serverRef(changed.voteSessionModel);
    if (linked) ownRecord(ctx, school, 'awards', linked, 'Award');
  });
}

const asRef = (v: unknown) => (v && typeof v === 'object' ? (v as Input).id : v);

/**
 * A vote session opens pending with its ballot; while pending it may be cancelled, concluded
 * (offline too) or have nominees disqualified, and once closed it takes no change. The votes
 * are the ballots' own: no write sets a count above what was cast.
 */
export const voteSessionWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const changed = writtenFields(attempt);
  const before = attempt.before;
  if (attempt.action === 'update') {
    if (attempt.change !== null && !Object.keys(changed).length) return null;
    if (statusOf(before) !== 'PENDING') return refuseInput('This vote session is no longer open.');
  } else {
    const ballot = ballotRefusal(attempt, changed);
    if (ballot) return ballot;
    if (changed.status !== undefined && statusOf(changed) !== 'PENDING')
      return refuseInput('A vote session opens pending; it is concluded or cancelled after.');
  }
  const status = changed.status === undefined ? null : statusOf(changed);
  if (attempt.action === 'update' && status && !['CANCELLED', 'CONCLUDED'].includes(status))
    return refuseInput('A vote session can only be cancelled or concluded.');
  const storedNominees = Array.isArray(before?.nominees) ? (before.nominees as Nominee[]) : [];
  const nominees = Array.isArray(changed.nominees) ? (changed.nominees as Nominee[]) : [];
  const cast = (n: Nominee) =>
    countOf(storedNominees.find((s) => samePerson(s.nominee, n.nominee)));
  const records = (d: RecordData | null) => (Array.isArray(d?.voteRecords) ? d.voteRecords : []);
  if (
    nominees.some((n) => countOf(n) > cast(n)) ||
    (changed.voteRecords !== undefined && records(changed).length > records(before).length)
  )
    return refuseInput('Votes are counted from the ballots cast.');
  if (status === 'CONCLUDED') {
    const after = nominees.length ? nominees : storedNominees;
    if (after.some((n) => n.isSelected === true && n.isDisqualified === true))
      return refuseInput('A disqualified nominee cannot win.');
  }
  return null;
};

/** The leader by votes among those not disqualified; null when nobody is left or on a tie. */
function leaderByVotes(nominees: Nominee[]): RecordData | null {
  const left = nominees
    .filter((n) => n.isDisqualified !== true)
    .sort((a, b) => (Number(b.voteCount) || 0) - (Number(a.voteCount) || 0));
  if (left.length === 0) return null;
  if (left.length > 1 && (Number(left[0].voteCount) || 0) === (Number(left[1].voteCount) || 0))
    return null;
  return left[0].nominee;
}

function concludeVoteSession(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const rec = pendingSession(ctx, claims, input.id);
  const nominees = nomineesOf(rec);
  let winner: RecordData | null = null;
  if (input.winner) {
    const chosen = nominees.find((n) => samePerson(n.nominee, (input.winner as Input).id));
    if (!chosen) throw badInput('The winner must be one of the nominees.');
    if (chosen.isDisqualified === true) throw badInput('A disqualified nominee cannot win.');
    winner = chosen.nominee;
  } else {
    winner = leaderByVotes(nominees);
    if (!winner) throw badInput('The vote is tied — pick an explicit winner.');
  }
  const award = idOf((rec.data.voteSessionModel as Input | null)?.id);
  const period = {
    session: idOf(input.session) ?? idOf(rec.data.session),
    term: idOf(input.term) ?? idOf(rec.data.term),
  };
  const saved = ctx.app.writer.update(rec, {
    status: 'CONCLUDED',
    nominees: nominees.map((n) => ({ ...n, isSelected: samePerson(n.nominee, winner) })),
    result: [{ id: newId(), result: { id: idOf(winner.id), model: winner.model ?? null } }],
  });
  const stores = [STORE];
  if (input.createAwardAssignment === true && award && period.session) {
    const ref = { id: idOf(winner.id), model: winner.model ?? null };
    assignAward(ctx, claims.school, award, ref, sessionAndTerm(ctx, claims.school, period));
    stores.push('award_assignments');
  }
  ctx.app.writer.notify(claims.school, stores);
  return saved.data;
}

function disqualifyNominee(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const rec = pendingSession(ctx, claims, input.voteSessionId);
  const target = (input.nominee ?? {}) as Input;
  const nominees = nomineesOf(rec);
  if (!nominees.some((n) => samePerson(n.nominee, target.id))) throw notFound('Nominee not found.');
  const reason = limited(input.reason, LIMITS.reason, 'The reason') || null;
  const now = serverNow(ctx.app).toISOString();
  const saved = ctx.app.writer.update(rec, {
    nominees: nominees.map((n) =>
      samePerson(n.nominee, target.id)
        ? {
            ...n,
            isDisqualified: true,
            disqualifiedReason: reason,
            disqualifiedOn: now,
            disqualifiedBy: 'ADMIN',
          }
        : n,
    ),
  });
  ctx.app.writer.notify(claims.school, [STORE]);
  publishTally(ctx.app, saved);
  return saved.data;
}

function publishTally(app: App, rec: StoredRecord): void {
  app.pubsub.publish(voteTopics.tally(rec.id), {
    __typename: 'VoteSessionTally',
    id: rec.id,
    nominees: nomineesOf(rec),
  });
}

/** One ballot as a voter's app casts it: counted, recorded, and published to the tally. */
export function castVote(app: App, body: Input) {
  const rec = app.records.get(STORE, trimmedText(body.voteSessionId));
  if (!rec || rec.deleted) throw new Error('No vote session with that id.');
  if (String(rec.data.status ?? 'PENDING').toUpperCase() !== 'PENDING')
    throw new Error('That vote session is closed.');
  const nominees = nomineesOf(rec);
  const target = idOf((body.nominee as Input | null)?.id ?? body.nominee);
  const chosen = nominees.find((n) => samePerson(n.nominee, target));
  if (!chosen) throw new Error('That person is not on the ballot.');
  if (chosen.isDisqualified === true) throw new Error('That nominee is disqualified.');
  const records = Array.isArray(rec.data.voteRecords) ? rec.data.voteRecords : [];
  const saved = app.writer.update(rec, {
    nominees: nominees.map((n) =>
      n === chosen ? { ...n, voteCount: (Number(n.voteCount) || 0) + 1 } : n,
    ),
    voteRecords: [
      ...records,
      {
        id: newId(),
        voter: trimmedText(body.voter) || null,
        nominee: chosen.nominee,
        votedOn: serverNow(app).toISOString(),
        comment: null,
        isPending: false,
        isRejected: false,
      },
    ],
  });
  app.writer.notify(rec.school, [STORE]);
  publishTally(app, saved);
  return { voteSession: saved.data };
}

export const voteSessionFields: {
  mutation: RootFields<RequestCtx>;
  subscription: RootFields<RequestCtx>;
} = {
  mutation: {
    createVoteSession: { type: 'VoteSession', resolve: createVoteSession },
    updateVoteSession: { type: 'VoteSession', resolve: updateVoteSession },
    deleteVoteSession: { type: 'DeleteResult', resolve: deleteVoteSession },
    concludeVoteSession: { type: 'VoteSession', resolve: concludeVoteSession },
    disqualifyNominee: { type: 'VoteSession', resolve: disqualifyNominee },
  },
  subscription: {
    voteSessionTallyUpdated: {
      type: 'VoteSessionTally',
      resolve: (args, ctx) => {
        const claims = requireAuth(ctx);
        return voteTopics.tally(
          ownRecord(ctx, claims.school, STORE, args.voteSessionId, 'Vote session').id,
        );
      },
    },
  },
};
