import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';

// The server's assessment checks: findings of question papers and class results.

export const EXAM_QUALITY = parseWhenUsed(`
  query ExamQuality($exam: ID!, $subject: ID) {
    examQuality(exam: $exam, subject: $subject) {
      paperId label status blocking warnings advice
    }
  }
`);
