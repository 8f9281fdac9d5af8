// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { assessmentCheckFields } from './assessmentQuality.js';
export { questionAssistFields } from './questionAssist.js';
export { questionGeneratorFields } from './questionGenerator.js';
export { questionReviewFields } from './questionReview.js';
export { questionSetFields } from './questionSets.js';
