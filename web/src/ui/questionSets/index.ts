// The question set: its model and rules, and the pieces every question page shows.
export * from '@tvh/common/questionSets/questionSetTypes';
export {
  checkRubric,
  isBlankRichText,
  normaliseEnumValue,
  normaliseRubric,
  rubricHasCriteria,
  validateQuestion,
  withoutTags,
  type QuestionCheck,
  type RubricCheck,
} from './questionRules';
export {
  clampElectiveCount,
  computeQuestionSetTotals,
  electiveCountText,
  electivesIn,
  type QuestionSetTotals,
  type SectionError,
} from '@tvh/common/questionSets/questionSetTotals';
export {
  cloneQuestions,
  cloneSection,
  emptySection,
  newQuestionId,
  newSectionId,
} from './questionSetIds';
export { questionStatusBlockReason, statusBadgeOf } from './questionStatus';
export { classLabelOf, matchesSearch, subjectLabel, teacherLabel } from './questionSetLabels';
export {
  GenericHeader,
  type GenericHeaderProps,
  type HeaderButton,
  type LabelMeta,
} from './GenericHeader';
export { DraftsInProgress, draftLine } from './DraftsInProgress';
export {
  bulkMessage,
  statusChangeRecord,
  useQuestionApproval,
  type ApprovalTarget,
} from './useQuestionApproval';
export { QuestionList } from './QuestionList';
export { SectionView } from './SectionView';
export { adoptGeneratedSections, isBlankSection } from './adoptGeneratedSections';
