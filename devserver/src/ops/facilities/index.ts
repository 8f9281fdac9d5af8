// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { LABORATORY, equipmentFields } from './equipment.js';
export { facilityFields } from './facilities.js';
export { hostelFields } from './hostel.js';
export { libraryFields } from './library.js';
export { maintenanceLogFields } from './maintenanceLogs.js';
export { supportRequestFields } from './supportRequests.js';
export { transportFields } from './transport.js';
