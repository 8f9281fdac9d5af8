import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { crud, STORES } from './engagementRecords.js';
import { actionsOf, limited, span } from './engagementValues.js';

// Double-XP events: days on which chosen activities of the students' app earn more.

type Input = Record<string, unknown>;

const MULTIPLIERS = [1.5, 2, 3];

const MAX_EVENT_DAYS = 31;

function eventFields(input: Input): RecordData {
  if (!MULTIPLIERS.includes(input.multiplier as number))
    throw badInput('The multiplier is 1.5, 2 or 3.');
  return {
    title: limited(input.title, 60, 'The name', true),
    multiplier: input.multiplier as number,
    actions: actionsOf(input.actions),
    ...span(input, MAX_EVENT_DAYS),
  };
}

export const events = crud(
  STORES.events,
  'Event',
  (_c, _s, input) => eventFields(input),
  (_c, _s, d) => ({ __typename: 'XpEvent', ...d }),
);

export const xpEventFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    xpEvents: { type: 'XpEvent', resolve: events.list },
  },
  mutation: {
    createXpEvent: { type: 'XpEvent', resolve: events.create },
    updateXpEvent: { type: 'XpEvent', resolve: events.update },
    deleteXpEvent: { type: 'Removed', resolve: events.remove },
  },
};
