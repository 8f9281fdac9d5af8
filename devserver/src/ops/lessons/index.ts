// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { coverRuleFields } from './coverRules.js';
export { curriculumTopicFields } from './curriculumTopics.js';
export { learningContentFields } from './learningContent.js';
export { lessonAidFields } from './lessonAids.js';
export { lessonCoverFields } from './lessonCover.js';
export { lessonNoteImportFields } from './lessonNoteImport.js';
export { lessonNoteReviewFields } from './lessonNoteReview.js';
export { lessonNoteFields } from './lessonNotes.js';
export { lessonObservationFields } from './lessonObservations.js';
export { qualityActionFields } from './qualityActions.js';
export { schemeFillFields } from './schemeFill.js';
export { schemeWeekFields, weekSentForm } from './schemeWeeks.js';
export { schemeOfWorkFields } from './schemesOfWork.js';
export { teachingCoverageFields } from './teachingCoverage.js';
export { topicEvidenceFields } from './topicEvidence.js';
export { writingAssistFields } from './writingAssist.js';
