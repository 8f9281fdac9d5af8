import type { StoreDeclaration } from '../storeDeclaration';

export const lessonKeyPoints: StoreDeclaration = {
  name: 'lesson_key_points',
  label: 'Key points',
  fields: `
    id weekNumber keyPoints { front back order } source _deleted deletedAt updatedAt school { id }
    teacher { id } classSection { id } subject { id } term { id } schemeOfWorkWeek { id }
  `,
  admin: { stem: 'AdminLessonKeyPoints', pullOnly: true, asJson: true },
  teacher: { stem: 'TeacherLessonKeyPoints' },
};
