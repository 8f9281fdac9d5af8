// The analytics domain as the server composes it. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { healthReportActionFields } from './healthReportActions.js';
import { healthReportSettingFields } from './healthReportSettings.js';
import { healthReportFields } from './healthReports.js';
import { riskWeightFields } from './riskWeights.js';
import { schoolAnalyticsFields } from './schoolAnalytics.js';
import { analyticsTypeDefs } from './typeDefs.js';

export const analyticsModule = domainModule('analytics', {
  fields: [
    healthReportFields,
    healthReportActionFields,
    healthReportSettingFields,
    riskWeightFields,
    schoolAnalyticsFields,
  ],
  typeDefs: analyticsTypeDefs,
});
