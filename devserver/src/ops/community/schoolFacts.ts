import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { admin, crud, own, STORES } from './engagementRecords.js';
import { limited, whole } from './engagementValues.js';

// The school's statements for Fact or Fiction.

type Input = Record<string, unknown>;

function factFields(input: Input): RecordData {
  if (typeof input.isTrue !== 'boolean') throw badInput('Say whether the statement is a fact.');
  const level = input.level ?? null;
  if (level !== null) whole(level, 0, 4, 'The level');
  return {
    statement: limited(input.statement, 200, 'The statement', true),
    isTrue: input.isTrue,
    explanation: limited(input.explanation, 300, 'The explanation') || null,
    level: level as number | null,
    isPublic: input.isPublic !== false,
  };
}

export const facts = crud(
  STORES.facts,
  'Statement',
  (_c, _s, input) => factFields(input),
  (_c, _s, d) => ({ __typename: 'SchoolFact', isPublished: true, ...d }),
);

function setSchoolFactPublished(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  const rec = own(ctx, school, STORES.facts, args.id, 'Statement');
  if (typeof args.isPublished !== 'boolean') throw badInput('isPublished is true or false.');
  const patch: RecordData = { isPublished: args.isPublished };
  if (typeof args.isPublic === 'boolean') patch.isPublic = args.isPublic;
  return { __typename: 'SchoolFact', ...ctx.app.writer.update(rec, patch).data };
}

export const schoolFactFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    schoolFacts: { type: 'SchoolFact', resolve: facts.list },
  },
  mutation: {
    createSchoolFact: { type: 'SchoolFact', resolve: facts.create },
    updateSchoolFact: { type: 'SchoolFact', resolve: facts.update },
    deleteSchoolFact: { type: 'Removed', resolve: facts.remove },
    setSchoolFactPublished: { type: 'SchoolFact', resolve: setSchoolFactPublished },
  },
};
