// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { afterDraftSave, classTimetableFields, draftFields } from './classTimetables.js';
export { periodsWriteRule, timetableConstraintFields } from './timetableConstraints.js';
export { timetableReviewFields, timetableWriteRule } from './timetableReview.js';
