// The settings domain as the server composes it. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { policyFields, policyWriteRule } from './policies.js';
import { schoolSettingsFields, schoolStoreWrite } from './schoolSettings.js';
import { settingsTypeDefs } from './typeDefs.js';

export const settingsModule = domainModule('settings', {
  fields: [policyFields, schoolSettingsFields],
  storeWrites: { policies: policyWriteRule, schools: schoolStoreWrite },
  typeDefs: settingsTypeDefs,
});
