// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { accountFields } from './accounts.js';
export { requireAuth, requireOwnSchool } from './guard.js';
export { notificationFields } from './notifications.js';
export { logGateScan, oversightControlRoutes } from './oversightStandIns.js';
export { peopleFields } from './people.js';
export { signatureFields } from './signature.js';
export { syncFields } from './sync.js';
