import type { RequestCtx } from '../appTypes.js';
import type { Schema } from '../graphql/execute.js';
import { topics } from '../pubsub.js';
import { accountFields } from './accounts.js';
import { requireAuth, requireOwnSchool } from './guard.js';
import { notificationFields } from './notifications.js';
import { peopleFields } from './people.js';
import { schoolSettingsFields } from './schoolSettings.js';
import { setupFields } from './setup.js';
import { signatureFields } from './signature.js';
import { staffFields } from './staff.js';
import { socialFields } from './social.js';
import { syncFields } from './sync.js';
import { writingAssistFields } from './writingAssist.js';

/** Every operation the server answers, by root field. */
export function buildSchema(): Schema<RequestCtx> {
  const sync = syncFields();
  return {
    query: {
      ...accountFields.query,
      ...notificationFields.query,
      ...sync.query,
      ...peopleFields.query,
      ...socialFields.query,
      ...signatureFields.query,
      ...staffFields.query,
    },
    mutation: {
      ...accountFields.mutation,
      ...notificationFields.mutation,
      ...setupFields,
      ...schoolSettingsFields,
      ...sync.mutation,
      ...writingAssistFields,
      ...signatureFields.mutation,
      ...staffFields.mutation,
    },
    subscription: {
      ...notificationFields.subscription,
      storesChanged: {
        type: 'StoresChanged',
        resolve: (args, ctx) => {
          const claims = requireAuth(ctx);
          const school = String(args.school ?? claims.school);
          requireOwnSchool(claims, school);
          return topics.storesChanged(school);
        },
      },
    },
  };
}
