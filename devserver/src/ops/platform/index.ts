// The platform domain as the server composes it: accounts, notifications, people, signatures
// and every store's generic pull, push and read. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { accountFields } from './accounts.js';
import { notificationFields } from './notifications.js';
import { oversightControlRoutes } from './oversightStandIns.js';
import { peopleFields } from './people.js';
import { domainModule } from './serverModule.js';
import { signatureFields } from './signature.js';
import { storesChangedFields } from './storesChanged.js';
import { syncFields } from './sync.js';
import { platformTypeDefs } from './typeDefs.js';

export const platformModule = domainModule('platform', {
  fields: [
    accountFields,
    notificationFields,
    syncFields(),
    peopleFields,
    signatureFields,
    storesChangedFields,
  ],
  storeWrites: {
    notifications: {
      none: "Notifications are the reader's own; marking read is the only change and any value is valid.",
    },
  },
  controlRoutes: [oversightControlRoutes],
  typeDefs: platformTypeDefs,
});
