// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { disciplineFields } from './discipline.js';
export { healthVisitFields } from './healthVisits.js';
export { schoolAlertSettingFields } from './schoolAlertSettings.js';
export { schoolAlertFields } from './schoolAlerts.js';
