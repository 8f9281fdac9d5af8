import { parseWhenUsed } from './parseWhenUsed';
import type {
  ExamTimetableAnswer,
  ExamTimetableVariables,
  StudentExamPerformanceAnswer,
  StudentExamPerformanceVariables,
} from '@/sync/answers.generated';

// Assessments and their papers, the papers' access codes, publishing and results, and the live
// monitor of a paper's sittings.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const EXAM_TIMETABLE = parseWhenUsed<ExamTimetableAnswer, ExamTimetableVariables>(`
  query ExamTimetable($id: ID!) {
    examTimetable(id: $id) {
      examId examName isPublished publishedOn announcedOn problems
      days {
        date label subjects { id name }
        papers {
          id name start end startLabel endLabel timeAllowed subjects { id name } classes
        }
      }
    }
  }
`);

export const STUDENT_EXAM_PERFORMANCE = parseWhenUsed<
  StudentExamPerformanceAnswer,
  StudentExamPerformanceVariables
>(`
  query StudentExamPerformance($input: StudentExamPerformanceInput!) {
    studentExamPerformance(input: $input) {
      id subject { id name } paper totalQuestions totalPoints percentage reviewStatus
    }
  }
`);
