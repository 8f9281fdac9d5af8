// The timetables domain as the server composes it. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { classTimetableFields } from './classTimetables.js';
import { periodsWriteRule, timetableConstraintFields } from './timetableConstraints.js';
import { timetableReviewFields } from './timetableReview.js';
import { timetableStoreWrite } from './timetableStoreWrite.js';
import { timetablesTypeDefs } from './typeDefs.js';

export const timetablesModule = domainModule('timetables', {
  fields: [classTimetableFields, timetableConstraintFields, timetableReviewFields],
  storeWrites: { timetables: timetableStoreWrite, timetable_constraints: periodsWriteRule },
  typeDefs: timetablesTypeDefs,
});
