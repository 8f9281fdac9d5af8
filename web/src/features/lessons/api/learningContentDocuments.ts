import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CreateLearningContentAnswer,
  CreateLearningContentVariables,
  DeleteLearningContentAnswer,
  DeleteLearningContentVariables,
  LearningModuleItemOptionsAnswer,
  LearningModuleItemOptionsVariables,
  LearningSubjectsAnswer,
  LearningSubjectsVariables,
  MyLearningContentAnswer,
  MyLearningContentVariables,
  RejectLearningContentAnswer,
  RejectLearningContentVariables,
  SetLearningContentPublishedAnswer,
  SetLearningContentPublishedVariables,
  SubmitLearningContentAnswer,
  SubmitLearningContentVariables,
  UpdateLearningContentAnswer,
  UpdateLearningContentVariables,
} from '@/sync/answers.generated';

// Learning content for the students' application: writing, submitting and reviewing it.

const CONTENT_FIELDS = `
  id type title author body category mediaUrl bookAssetUrl duration pages tags gradeFrom gradeTo
  readingLevel ageRangeMin ageRangeMax classLevels isPublished reviewStatus reviewNote submittedAt
  viewCount likeCount averageRating authorName isMine createdAt itemCount
  items { id type title isPublished }
`;

export const MY_LEARNING_CONTENT = parseWhenUsed<
  MyLearningContentAnswer,
  MyLearningContentVariables
>(`
  query MyLearningContent($cursor: String, $limit: Int, $filter: LearningContentListFilter, $search: String) {
    myLearningContent(cursor: $cursor, limit: $limit, filter: $filter, search: $search) {
      items { ${CONTENT_FIELDS} }
      nextCursor hasMore
    }
  }
`);

export const LEARNING_MODULE_ITEM_OPTIONS = parseWhenUsed<
  LearningModuleItemOptionsAnswer,
  LearningModuleItemOptionsVariables
>(`
  query LearningModuleItemOptions($search: String) {
    myLearningContent(limit: 20, filter: MODULE_ITEMS, search: $search) {
      items { id type title isPublished }
    }
  }
`);

export const LEARNING_SUBJECTS = parseWhenUsed<LearningSubjectsAnswer, LearningSubjectsVariables>(`
  query LearningSubjects { learningSubjects { key label } }
`);

export const CREATE_LEARNING_CONTENT = parseWhenUsed<
  CreateLearningContentAnswer,
  CreateLearningContentVariables
>(`
  mutation CreateLearningContent($input: LearningContentInput!) {
    createLearningContent(input: $input) { ${CONTENT_FIELDS} }
  }
`);

export const UPDATE_LEARNING_CONTENT = parseWhenUsed<
  UpdateLearningContentAnswer,
  UpdateLearningContentVariables
>(`
  mutation UpdateLearningContent($id: ID!, $input: LearningContentInput!) {
    updateLearningContent(id: $id, input: $input) { ${CONTENT_FIELDS} }
  }
`);

export const DELETE_LEARNING_CONTENT = parseWhenUsed<
  DeleteLearningContentAnswer,
  DeleteLearningContentVariables
>(`
  mutation DeleteLearningContent($id: ID!) { deleteLearningContent(id: $id) { success message } }
`);

export const SET_LEARNING_CONTENT_PUBLISHED = parseWhenUsed<
  SetLearningContentPublishedAnswer,
  SetLearningContentPublishedVariables
>(`
  mutation SetLearningContentPublished($id: ID!, $isPublished: Boolean!) {
    setLearningContentPublished(id: $id, isPublished: $isPublished) { id isPublished reviewStatus }
  }
`);

export const SUBMIT_LEARNING_CONTENT = parseWhenUsed<
  SubmitLearningContentAnswer,
  SubmitLearningContentVariables
>(`
  mutation SubmitLearningContent($id: ID!) {
    submitLearningContent(id: $id) { id reviewStatus reviewNote }
  }
`);

export const REJECT_LEARNING_CONTENT = parseWhenUsed<
  RejectLearningContentAnswer,
  RejectLearningContentVariables
>(`
  mutation RejectLearningContent($id: ID!, $note: String!) {
    rejectLearningContent(id: $id, note: $note) { id reviewStatus reviewNote }
  }
`);
