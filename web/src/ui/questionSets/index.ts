// The pieces every question page shows; the question set's model and rules are in common/.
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
