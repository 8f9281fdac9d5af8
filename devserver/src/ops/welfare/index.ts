// The welfare domain as the server composes it. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { disciplinaryWriteRule, disciplineFields } from './discipline.js';
import { healthVisitFields } from './healthVisits.js';
import { schoolAlertSettingFields } from './schoolAlertSettings.js';
import { schoolAlertFields } from './schoolAlerts.js';
import { welfareTypeDefs } from './typeDefs.js';

export const welfareModule = domainModule('welfare', {
  // Disciplinary records filtered by class follow each student's current section.
  fields: [disciplineFields, healthVisitFields, schoolAlertFields, schoolAlertSettingFields],
  replaces: ['disciplinaryRecords'],
  storeWrites: { disciplinary_records: disciplinaryWriteRule },
  typeDefs: welfareTypeDefs,
});
