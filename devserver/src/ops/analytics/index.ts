// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { healthReportActionFields } from './healthReportActions.js';
export { healthReportSettingFields } from './healthReportSettings.js';
export { healthReportFields } from './healthReports.js';
export { riskWeightFields } from './riskWeights.js';
export { schoolAnalyticsFields } from './schoolAnalytics.js';
