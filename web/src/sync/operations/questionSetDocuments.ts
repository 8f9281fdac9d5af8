import { parseWhenUsed } from './parseWhenUsed';

// Question sets as the editor writes them and the lists read them (status changes and
// deletions: sharedMutations).

const SECTION_FIELDS = `
  id name type instructions passage passageImage electiveAnswerCount
  questions {
    id section questionType question options answer points compulsory topic difficulty
    explanation rubric image video
  }
`;

/** The set as the server answers a write: stored as it comes. */
const SAVED_SET_FIELDS = `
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

export const CREATE_QUESTION = parseWhenUsed(`
  mutation createQuestion($input: CreateQuestionInput!) {
    createQuestion(input: $input) { ${SAVED_SET_FIELDS} }
  }
`);

export const MODIFY_QUESTION = parseWhenUsed(`
  mutation modifyQuestion($input: UpdateQuestionInput!) {
    modifyQuestion(input: $input) { ${SAVED_SET_FIELDS} }
  }
`);

export const GET_QUESTION = parseWhenUsed(`
  query question($id: ID!) {
    question(id: $id) { ${SAVED_SET_FIELDS} }
  }
`);

export const ENHANCE_QUESTION = parseWhenUsed(`
  mutation enhanceQuestion($input: EnhanceQuestionInput!) {
    enhanceQuestion(input: $input) { question topic difficulty rubric answer explanation }
  }
`);

export const DRAFT_QUESTIONS_IN_PROGRESS = parseWhenUsed(`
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
