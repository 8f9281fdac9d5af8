// The lessons domain as the server composes it, and what the rest of the server reads of it.
// Its operation files import one another directly, never through this file, so that no import
// runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { coverRuleFields } from './coverRules.js';
import { curriculumTopicFields } from './curriculumTopics.js';
import { learningContentFields } from './learningContent.js';
import { lessonAidFields, lessonAidWriteRule } from './lessonAids.js';
import { lessonCoverFields } from './lessonCover.js';
import { lessonNoteImportFields } from './lessonNoteImport.js';
import { lessonNoteReviewFields } from './lessonNoteReview.js';
import { lessonNoteFields, lessonNoteStoreWrite } from './lessonNotes.js';
import { lessonObservationFields } from './lessonObservations.js';
import { qualityActionFields } from './qualityActions.js';
import { schemeFillFields } from './schemeFill.js';
import { schemeWeekFields, schemeWeekStoreWrite } from './schemeWeeks.js';
import { schemeOfWorkFields } from './schemesOfWork.js';
import { teachingCoverageFields } from './teachingCoverage.js';
import { topicEvidenceFields } from './topicEvidence.js';
import { writingAssistFields } from './writingAssist.js';
import { lessonsTypeDefs } from './typeDefs.js';

export { weekSentForm } from './schemeWeeks.js';

export const lessonsModule = domainModule('lessons', {
  fields: [
    coverRuleFields,
    curriculumTopicFields,
    learningContentFields,
    lessonAidFields,
    lessonCoverFields,
    lessonNoteFields,
    lessonNoteImportFields,
    lessonNoteReviewFields,
    lessonObservationFields,
    qualityActionFields,
    schemeFillFields,
    schemeOfWorkFields,
    schemeWeekFields,
    teachingCoverageFields,
    topicEvidenceFields,
    writingAssistFields,
  ],
  storeWrites: {
    lesson_notes: lessonNoteStoreWrite,
    lesson_summaries: lessonAidWriteRule,
    lesson_key_points: lessonAidWriteRule,
    scheme_of_work_weeks: schemeWeekStoreWrite,
    teaching_aids: {
      none: "No operation writes a teaching aid; an aid is its uploader's alone (ownership) and none of its fields has a range.",
    },
  },
  typeDefs: lessonsTypeDefs,
});
