import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type { ExamQualityAnswer, ExamQualityVariables } from '@/sync/answers.generated';

// The server's assessment checks: findings of question papers and class results.

export const EXAM_QUALITY = parseWhenUsed<ExamQualityAnswer, ExamQualityVariables>(`
  query ExamQuality($exam: ID!, $subject: ID) {
    examQuality(exam: $exam, subject: $subject) {
      paperId label status blocking warnings advice
    }
  }
`);
