import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  GenerateQuestionAnswer,
  GenerateQuestionVariables,
  MarkSchemeWeekDoneAnswer,
  MarkSchemeWeekDoneVariables,
  SchemeTopicsForQuestionsAnswer,
  SchemeTopicsForQuestionsVariables,
} from '@/sync/answers.generated';

// The question generator and the scheme-of-work topics it offers to pick from.

export const GENERATE_QUESTION = parseWhenUsed<GenerateQuestionAnswer, GenerateQuestionVariables>(`
  mutation generateQuestion($input: GenerateQuestionInput!) {
    generateQuestion(input: $input) {
      sections {
        id instructions name passage type
        questions {
          answer difficulty explanation id image options points question questionType rubric
          section topic video
        }
      }
    }
  }
`);

const WEEK_FIELDS = `
  id weekNumber objective done doneBy markedByMe
  topics { title strand objective }
`;

export const SCHEME_TOPICS_FOR_QUESTIONS = parseWhenUsed<
  SchemeTopicsForQuestionsAnswer,
  SchemeTopicsForQuestionsVariables
>(`
  query SchemeTopicsForQuestions($subject: ID!, $classGrade: Int!, $term: ID) {
    schemeTopicsForQuestions(subject: $subject, classGrade: $classGrade, term: $term) {
      approved schemeId currentWeek
      weeks { ${WEEK_FIELDS} }
    }
  }
`);

export const MARK_SCHEME_WEEK_DONE = parseWhenUsed<
  MarkSchemeWeekDoneAnswer,
  MarkSchemeWeekDoneVariables
>(`
  mutation MarkSchemeWeekDone($week: ID!, $done: Boolean!) {
    markSchemeWeekDone(week: $week, done: $done) { ${WEEK_FIELDS} }
  }
`);
