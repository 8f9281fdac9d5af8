// The assignments domain as the server composes it, and what the rest of the server reads of
// it. Its operation files import one another directly, never through this file, so that no
// import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { assignmentFields, assignmentStoreWrite, submitAssignment } from './assignments.js';
import { gradeReviewFields } from './gradeReviews.js';
import { assignmentsTypeDefs } from './typeDefs.js';

export const assignmentsModule = domainModule('assignments', {
  fields: [assignmentFields, gradeReviewFields],
  storeWrites: { assignments: assignmentStoreWrite },
  controlRoutes: [
    {
      'POST /assignment-submission': (app, body) => ({ submission: submitAssignment(app, body) }),
    },
  ],
  typeDefs: assignmentsTypeDefs,
});
