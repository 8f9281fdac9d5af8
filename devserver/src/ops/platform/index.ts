// The platform domain as the server composes it: accounts, notifications, people, signatures
// and every store's generic pull, push and read. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { topics } from '../../pubsub.js';
import { accountFields } from './accounts.js';
import { requireAuth, requireOwnSchool } from './guard.js';
import { notificationFields } from './notifications.js';
import { oversightControlRoutes } from './oversightStandIns.js';
import { peopleFields } from './people.js';
import { domainModule } from './serverModule.js';
import { signatureFields } from './signature.js';
import { syncFields } from './sync.js';
import { platformTypeDefs } from './typeDefs.js';

export const platformModule = domainModule('platform', {
  fields: [
    accountFields,
    notificationFields,
    syncFields(),
    peopleFields,
    signatureFields,
    {
      subscription: {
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
    },
  ],
  storeWrites: {
    notifications: {
      none: "Notifications are the reader's own; marking read is the only change and any value is valid.",
    },
  },
  controlRoutes: [oversightControlRoutes],
  typeDefs: platformTypeDefs,
});
