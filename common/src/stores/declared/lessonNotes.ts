import type { StoreDeclaration } from '../storeDeclaration';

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
};
