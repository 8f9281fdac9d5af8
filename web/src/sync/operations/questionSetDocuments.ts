import { parseWhenUsed } from './parseWhenUsed';
import type {
  CreateQuestionAnswer,
  CreateQuestionVariables,
  DraftQuestionsInProgressAnswer,
  DraftQuestionsInProgressVariables,
} from '@/sync/answers.generated';

// Question sets as the editor writes them and the lists read them (status changes and
// deletions: sharedMutations).
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

const SECTION_FIELDS = `
  id name type instructions passage passageImage electiveAnswerCount
  questions {
    id section questionType question options answer points compulsory topic difficulty
    explanation rubric image video
  }
`;

/** The set as the server answers a write: stored as it comes. */
export const SAVED_SET_FIELDS = `
  id classNum paper status instructions totalPoints totalQuestions noOfGrades stats createdAt updatedAt
  comments { comment date }
  exam { id name cass { id name } session { year } }
  examType { id type }
  subject { id name }
  teacher { id firstName lastName }
  sections { ${SECTION_FIELDS} }
  grades {
    id attempts percentage totalPoints totalQuestions
    student { id firstName lastName studentId }
    submittedAnswers { id answer feedback score sectionId subjectId }
  }
`;

export const CREATE_QUESTION = parseWhenUsed<CreateQuestionAnswer, CreateQuestionVariables>(`
  mutation createQuestion($input: CreateQuestionInput!) {
    createQuestion(input: $input) { ${SAVED_SET_FIELDS} }
  }
`);

export const DRAFT_QUESTIONS_IN_PROGRESS = parseWhenUsed<
  DraftQuestionsInProgressAnswer,
  DraftQuestionsInProgressVariables
>(`
  query DraftQuestionsInProgress($input: QuestionQueryInput!) {
    questions(input: $input) {
      items {
        id status class paper updatedAt
        subject { id name }
        teacher { id title firstName lastName }
      }
    }
  }
`);
