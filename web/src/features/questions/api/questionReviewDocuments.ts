import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ResolveQuestionFlagAnswer,
  ResolveQuestionFlagVariables,
  ReviewQuestionAnswer,
  ReviewQuestionVariables,
} from '@/sync/answers.generated';

// The administrator's review of a whole question set, and resolving flags on its questions.

export const REVIEW_QUESTION = parseWhenUsed<ReviewQuestionAnswer, ReviewQuestionVariables>(`
  mutation reviewQuestion($input: ReviewQuestionInput!) {
    reviewQuestion(input: $input) {
      classNum createdAt id instructions noOfGrades paper stats status totalPoints
      totalQuestions updatedAt hasOpenFlags
      comments { comment date }
      exam { id }
      examType { id }
      subject { id name }
      teacher { id firstName lastName }
      sections {
        id name type instructions passage passageImage electiveAnswerCount
        questions {
          id section questionType question options answer points compulsory topic difficulty
          explanation rubric image video hasOpenFlag
          flags { id resolved flaggedAt context comment }
        }
      }
    }
  }
`);

export const RESOLVE_QUESTION_FLAG = parseWhenUsed<
  ResolveQuestionFlagAnswer,
  ResolveQuestionFlagVariables
>(`
  mutation resolveQuestionFlag($input: ResolveQuestionFlagInput!) {
    resolveQuestionFlag(input: $input) { success message }
  }
`);
