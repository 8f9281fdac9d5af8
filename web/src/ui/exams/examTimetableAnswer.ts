// The exam timetable as the page reads it from its answer: the days it was published and
// announced are the exam's stored values, which the schema leaves as JSON.
import type { ExamTimetableAnswer } from '@/sync/answers.generated';
import type { ExamTimetable } from '@tvh/common/exams/examTimetable';

const dateText = (value: unknown) => (typeof value === 'string' && value ? value : null);

export function examTimetableOf(answer: ExamTimetableAnswer['examTimetable']): ExamTimetable {
  return {
    ...answer,
    publishedOn: dateText(answer.publishedOn),
    announcedOn: dateText(answer.announcedOn),
  };
}
