import type { RequestCtx } from '../../appTypes.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { Json } from '../../records.js';
import { type Row, rowsOf } from './sportsScoring.js';
import { trimmedText } from '../platform/input.js';
import { limited, oneOf, required } from './sportsValues.js';
import { setter } from './sportsAccess.js';
import { meetHolding, ownMeet, writeMeet } from './sportsMeetRecord.js';

// The house awards of a sports meet that its followers vote on.

type Input = Record<string, unknown>;

const VOTERS = ['SIGNED_IN', 'ANYONE'];

const holdsAward = (id: string) => (m: Row) => rowsOf(m.voteCategories).some((c) => c.id === id);

function awardFields(input: Input, before: Row | null): Row {
  const pick = (k: string) => (input[k] !== undefined ? input[k] : before?.[k]);
  return {
    name: required(pick('name'), 80, 'The award name'),
    description: limited(pick('description'), 300, 'The description') || null,
    whoCanVote: oneOf(pick('whoCanVote'), VOTERS, 'Who can vote', 'SIGNED_IN'),
    isOpen: pick('isOpen') !== false,
  };
}

function createAward(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const rec = ownMeet(ctx, claims.school, args.meetId);
  const award = { id: newId(), ...awardFields((args.input ?? {}) as Input, null), votes: {} };
  writeMeet(
    ctx,
    rec,
    { voteCategories: [...rowsOf(rec.data.voteCategories), award] as Json },
    'AWARD',
  );
  return { id: award.id };
}

function updateAward(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const id = trimmedText(args.id);
  const rec = meetHolding(ctx, claims.school, id, holdsAward(id));
  const list = rowsOf(rec.data.voteCategories).map((c) =>
    c.id === id ? { ...c, ...awardFields((args.input ?? {}) as Input, c) } : c,
  );
  writeMeet(ctx, rec, { voteCategories: list as Json }, 'AWARD');
  return { id };
}

function deleteAward(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const id = trimmedText(args.id);
  const rec = meetHolding(ctx, claims.school, id, holdsAward(id));
  const list = rowsOf(rec.data.voteCategories).filter((c) => c.id !== id);
  writeMeet(ctx, rec, { voteCategories: list as Json }, 'AWARD');
  return { id };
}

export const sportsAwardFields: {
  mutation: RootFields<RequestCtx>;
} = {
  mutation: {
    createSportsVoteCategory: { type: 'SportsVoteCategory', resolve: createAward },
    updateSportsVoteCategory: { type: 'SportsVoteCategory', resolve: updateAward },
    deleteSportsVoteCategory: { type: 'SportsVoteCategory', resolve: deleteAward },
  },
};
