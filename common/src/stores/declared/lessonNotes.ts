import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const lessonNotes: StoreDeclaration = {
  name: 'lesson_notes',
  label: 'Lesson notes',
  fields: `
    id weekNumber content attachment { url fileName kind } hasOpenFlag
    flags { id comment flaggedBy flaggedAt resolved } _deleted deletedAt updatedAt school { id }
    teacher { id } classSection { id } subject { id } term { id } schemeOfWorkWeek { id }
  `,
  admin: { stem: 'AdminLessonNote', pullOnly: true, asJson: true },
  teacher: { stem: 'TeacherLessonNote' },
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
      flags: f.json(),
      hasOpenFlag: f.boolean({ default: false }),
      attachment: f.json(),
      version: f.whole(),
    },
  },
};
