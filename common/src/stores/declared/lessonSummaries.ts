import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';
import { LESSON_WEEK_FIELDS } from './sharedFields';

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
      ...LESSON_WEEK_FIELDS,
      content: f.text(),
      source: f.text({ default: 'MANUAL' }),
    },
  },
};
