import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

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
      schoolId: f.ref('schools'),
      teacherId: f.ref('teachers'),
      classSectionId: f.ref('class_sections'),
      subjectId: f.ref('subjects'),
      termId: f.ref('terms'),
      schemeOfWorkWeekId: f.ref('scheme_of_work_weeks'),
      weekNumber: f.whole(),
      keyPoints: f.json(),
      source: f.text({ default: 'MANUAL' }),
      version: f.whole(),
    },
  },
};
