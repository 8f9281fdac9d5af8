import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ApproveCurriculumTopicAnswer,
  ApproveCurriculumTopicVariables,
  BulkImportCurriculumTopicsAnswer,
  BulkImportCurriculumTopicsVariables,
  CreateCurriculumTopicAnswer,
  CreateCurriculumTopicVariables,
  GetCurriculumTopicsAnswer,
  GetCurriculumTopicsVariables,
  GetCurriculumTopics2Answer,
  GetCurriculumTopics2Variables,
  ImportNationalCurriculumTopicsAnswer,
  ImportNationalCurriculumTopicsVariables,
  RejectCurriculumTopicAnswer,
  RejectCurriculumTopicVariables,
  UpdateCurriculumTopicAnswer,
  UpdateCurriculumTopicVariables,
} from '@/sync/answers.generated';

// The school's curriculum topic library: the teachers' topic search and additions, and the
// administrator's review, additions and imports. Network only.

const CURRICULUM_TOPIC_FIELDS = `
  fragment CurriculumTopicFields on CurriculumTopic {
    id title objective status source classGrade classGradeName usageCount
    approvedBy approvedAt createdAt updatedAt
    school { id name }
    subject { id name }
    contributedBy { id firstName lastName }
  }
`;

const CURRICULUM_TOPIC_SUMMARY_FIELDS = `
  fragment CurriculumTopicSummaryFields on CurriculumTopic {
    id title objective status source classGrade classGradeName
    subject { id name }
  }
`;

const PAGE_INFO = 'total page limit hasMore';

/** The teacher's search while picking a week's topic. */
export const SEARCH_CURRICULUM_TOPICS = parseWhenUsed<
  GetCurriculumTopicsAnswer,
  GetCurriculumTopicsVariables
>(`
  query GetCurriculumTopics($input: CurriculumTopicQueryInput!) {
    curriculumTopics(input: $input) { ${PAGE_INFO} items { ...CurriculumTopicSummaryFields } }
  }
  ${CURRICULUM_TOPIC_SUMMARY_FIELDS}
`);

/** The administrator's library list. */
export const GET_CURRICULUM_TOPICS = parseWhenUsed<
  GetCurriculumTopics2Answer,
  GetCurriculumTopics2Variables
>(`
  query GetCurriculumTopics($input: CurriculumTopicQueryInput!) {
    curriculumTopics(input: $input) { ${PAGE_INFO} items { ...CurriculumTopicFields } }
  }
  ${CURRICULUM_TOPIC_FIELDS}
`);

export const CREATE_CURRICULUM_TOPIC = parseWhenUsed<
  CreateCurriculumTopicAnswer,
  CreateCurriculumTopicVariables
>(`
  mutation CreateCurriculumTopic($input: CreateCurriculumTopicInput!) {
    createCurriculumTopic(input: $input) { ...CurriculumTopicFields }
  }
  ${CURRICULUM_TOPIC_FIELDS}
`);

export const APPROVE_CURRICULUM_TOPIC = parseWhenUsed<
  ApproveCurriculumTopicAnswer,
  ApproveCurriculumTopicVariables
>(`
  mutation ApproveCurriculumTopic($id: ID!, $approverId: ID!, $approverModel: String!) {
    approveCurriculumTopic(id: $id, approverId: $approverId, approverModel: $approverModel) {
      ...CurriculumTopicFields
    }
  }
  ${CURRICULUM_TOPIC_FIELDS}
`);

export const REJECT_CURRICULUM_TOPIC = parseWhenUsed<
  RejectCurriculumTopicAnswer,
  RejectCurriculumTopicVariables
>(`
  mutation RejectCurriculumTopic($id: ID!) {
    rejectCurriculumTopic(id: $id) { ...CurriculumTopicFields }
  }
  ${CURRICULUM_TOPIC_FIELDS}
`);

export const UPDATE_CURRICULUM_TOPIC = parseWhenUsed<
  UpdateCurriculumTopicAnswer,
  UpdateCurriculumTopicVariables
>(`
  mutation UpdateCurriculumTopic($input: UpdateCurriculumTopicInput!) {
    updateCurriculumTopic(input: $input) { ...CurriculumTopicFields }
  }
  ${CURRICULUM_TOPIC_FIELDS}
`);

export const BULK_IMPORT_CURRICULUM_TOPICS = parseWhenUsed<
  BulkImportCurriculumTopicsAnswer,
  BulkImportCurriculumTopicsVariables
>(`
  mutation BulkImportCurriculumTopics($input: BulkImportCurriculumTopicsInput!) {
    bulkImportCurriculumTopics(input: $input) { ...CurriculumTopicFields }
  }
  ${CURRICULUM_TOPIC_FIELDS}
`);

export const IMPORT_NATIONAL_CURRICULUM_TOPICS = parseWhenUsed<
  ImportNationalCurriculumTopicsAnswer,
  ImportNationalCurriculumTopicsVariables
>(`
  mutation ImportNationalCurriculumTopics($input: ImportNationalCurriculumTopicsInput!) {
    importNationalCurriculumTopics(input: $input) { ...CurriculumTopicFields }
  }
  ${CURRICULUM_TOPIC_FIELDS}
`);
