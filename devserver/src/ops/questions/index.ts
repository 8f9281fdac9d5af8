// The questions domain as the server composes it. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { assessmentCheckFields } from './assessmentQuality.js';
import { questionAssistFields } from './questionAssist.js';
import { questionGeneratorFields } from './questionGenerator.js';
import { questionReviewFields } from './questionReview.js';
import { questionSetFields, questionWriteRule } from './questionSets.js';
import { questionsTypeDefs } from './typeDefs.js';

export const questionsModule = domainModule('questions', {
  fields: [
    assessmentCheckFields,
    questionAssistFields,
    questionGeneratorFields,
    questionReviewFields,
    questionSetFields,
  ],
  storeWrites: { questions: questionWriteRule },
  typeDefs: questionsTypeDefs,
});
