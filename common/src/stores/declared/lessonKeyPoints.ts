import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';
import { LESSON_WEEK_FIELDS } from './sharedFields';

export const lessonKeyPoints: StoreDeclaration = {
  name: 'lesson_key_points',
  label: 'Key points',
  fields: `
    id weekNumber keyPoints { front back order } source _deleted deletedAt updatedAt school { id }
    teacher { id } classSection { id } subject { id } term { id } schemeOfWorkWeek { id }
  `,
  admin: { stem: 'AdminLessonKeyPoints', pullOnly: true, asJson: true },
  teacher: { stem: 'TeacherLessonKeyPoints' },
  shape: {
    fields: {
      ...LESSON_WEEK_FIELDS,
      keyPoints: f.json(),
      source: f.text({ default: 'MANUAL' }),
    },
  },
};
