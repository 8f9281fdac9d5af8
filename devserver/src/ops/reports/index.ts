// The reports domain as the server composes it. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { midTermReportFields, midTermReportWriteRule } from './midTermReports.js';
import { terminalRatingFields } from './terminalRatings.js';
import { terminalReportFields, terminalReportWriteRule } from './terminalReports.js';
import { weeklyReportGeneratorFields } from './weeklyReportGenerators.js';
import { weeklyReportFields, weeklyReportWriteRule } from './weeklyReports.js';
import { reportsTypeDefs } from './typeDefs.js';

export const reportsModule = domainModule('reports', {
  fields: [
    midTermReportFields,
    terminalRatingFields,
    terminalReportFields,
    weeklyReportFields,
    weeklyReportGeneratorFields,
  ],
  replaces: ['weeklyReports'],
  storeWrites: {
    weekly_reports: weeklyReportWriteRule,
    mid_term_reports: midTermReportWriteRule,
    terminal_reports: terminalReportWriteRule,
    daily_reports: {
      none: 'No operation or screen writes a daily report; class scope is all that a push of one needs.',
    },
  },
  typeDefs: reportsTypeDefs,
});
