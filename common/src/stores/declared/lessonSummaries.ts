import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const lessonSummaries: StoreDeclaration = {
  name: 'lesson_summaries',
  label: 'Lesson summaries',
  fields: `
    id weekNumber content source _deleted deletedAt updatedAt school { id } teacher { id }
    classSection { id } subject { id } term { id } schemeOfWorkWeek { id }
  `,
  admin: { stem: 'AdminLessonSummary', pullOnly: true, asJson: true },
  teacher: { stem: 'TeacherLessonSummary' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      teacherId: f.ref('teachers'),
      classSectionId: f.ref('class_sections'),
      subjectId: f.ref('subjects'),
      termId: f.ref('terms'),
      schemeOfWorkWeekId: f.ref('scheme_of_work_weeks'),
      weekNumber: f.whole(),
      content: f.text(),
      source: f.text({ default: 'MANUAL' }),
      version: f.whole(),
    },
  },
};
