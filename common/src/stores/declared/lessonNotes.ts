import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';
import { LESSON_WEEK_FIELDS } from './sharedFields';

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
      ...LESSON_WEEK_FIELDS,
      content: f.text(),
      // A note's flags are the administrator's comments on it, kept whole.
      flags: f.json({ whole: true }),
      hasOpenFlag: f.boolean({ default: false }),
      attachment: f.json(),
    },
  },
};
