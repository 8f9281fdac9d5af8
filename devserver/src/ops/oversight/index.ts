// The oversight domain as the server composes it, and what the rest of the server reads of it.
// Its operation files import one another directly, never through this file, so that no import
// runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { continuityFields } from './continuity.js';
import { continuityStoreWrite } from './continuityMerge.js';
import { controlRoomControlRoutes, controlRoomFields } from './controlRoom.js';
import { ledgerFields } from './ledger.js';
import { opsItemFields } from './opsItems.js';
import { opsRoomSettingFields } from './opsRoomSettings.js';
import { schoolMemoryFields } from './schoolMemory.js';
import { teacherActivityFields } from './teacherActivity.js';

export { INCIDENTS, incidentSentForm } from './continuity.js';
export { CHECKPOINT_MAIL } from './ledger.js';
export { collectSchoolMemory } from './memoryCollector.js';

export const oversightModule = domainModule('oversight', {
  fields: [
    continuityFields,
    controlRoomFields,
    ledgerFields,
    opsItemFields,
    opsRoomSettingFields,
    schoolMemoryFields,
    teacherActivityFields,
  ],
  storeWrites: { continuity_incidents: continuityStoreWrite },
  controlRoutes: [controlRoomControlRoutes],
});
