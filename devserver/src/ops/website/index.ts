// The website domain as the server composes it. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { websiteControlRoutes, websiteFields } from './website.js';
import { websiteInboxControlRoutes, websiteInboxFields } from './websiteInbox.js';
import { websiteTypeDefs } from './typeDefs.js';

export const websiteModule = domainModule('website', {
  fields: [websiteFields, websiteInboxFields],
  controlRoutes: [websiteControlRoutes, websiteInboxControlRoutes],
  typeDefs: websiteTypeDefs,
});
