// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { INCIDENTS, continuityFields, incidentSentForm } from './continuity.js';
export { controlRoomControlRoutes, controlRoomFields } from './controlRoom.js';
export { CHECKPOINT_MAIL, ledgerFields } from './ledger.js';
export { collectSchoolMemory } from './memoryCollector.js';
export { opsItemFields } from './opsItems.js';
export { opsRoomSettingFields } from './opsRoomSettings.js';
export { schoolMemoryFields } from './schoolMemory.js';
export { teacherActivityFields } from './teacherActivity.js';
