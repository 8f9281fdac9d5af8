// The oversight domain as the server composes it, and what the rest of the server reads of it.
// Its operation files import one another directly, never through this file, so that no import
// runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { continuityFields } from './continuity.js';
import { continuityStoreWrite } from './continuityMerge.js';
import { controlRoomControlRoutes, controlRoomFields } from './controlRoom.js';
import { CHECKPOINT_MAIL, ledgerFields } from './ledger.js';
import { opsItemFields } from './opsItems.js';
import { opsRoomSettingFields } from './opsRoomSettings.js';
import { schoolMemoryFields } from './schoolMemory.js';
import { teacherActivityFields } from './teacherActivity.js';
import { oversightTypeDefs } from './typeDefs.js';

export { INCIDENTS, incidentSentForm } from './continuity.js';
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
  controlRoutes: [
    controlRoomControlRoutes,
    {
      'POST /mail-fails': (app, body) => {
        // The next checkpoint e-mails find the mail server refusing them.
        const times = body.times === undefined ? 1 : Number(body.times);
        if (!Number.isInteger(times) || times < 1) throw new Error('times must be 1 or more.');
        const queue = app.control.faults.get(CHECKPOINT_MAIL) ?? [];
        for (let i = 0; i < times; i++) queue.push({ code: 'MAIL_REFUSED' });
        app.control.faults.set(CHECKPOINT_MAIL, queue);
        return { ok: true };
      },
    },
  ],
  typeDefs: oversightTypeDefs,
});
