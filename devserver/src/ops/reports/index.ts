// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { midTermReportFields } from './midTermReports.js';
export { terminalRatingFields } from './terminalRatings.js';
export { terminalReportFields } from './terminalReports.js';
export { weeklyReportGeneratorFields } from './weeklyReportGenerators.js';
export { weeklyReportFields } from './weeklyReports.js';
