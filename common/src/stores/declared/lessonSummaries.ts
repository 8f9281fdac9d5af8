import type { StoreDeclaration } from '../storeDeclaration';

export const lessonSummaries: StoreDeclaration = {
  name: 'lesson_summaries',
  label: 'Lesson summaries',
  fields: `
    id weekNumber content source _deleted deletedAt updatedAt school { id } teacher { id }
    classSection { id } subject { id } term { id } schemeOfWorkWeek { id }
  `,
  admin: { stem: 'AdminLessonSummary', pullOnly: true, asJson: true },
  teacher: { stem: 'TeacherLessonSummary' },
};
