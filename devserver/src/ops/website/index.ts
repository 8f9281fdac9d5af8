// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { websiteControlRoutes, websiteFields } from './website.js';
export { websiteInboxControlRoutes, websiteInboxFields } from './websiteInbox.js';
