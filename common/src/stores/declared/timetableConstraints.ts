import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const timetableConstraints: StoreDeclaration = {
  name: 'timetable_constraints',
  label: 'Timetable periods',
  fields: `
    _deleted deletedAt id updatedAt school { id } category version
    constraints {
      day
      periods {
        events { event note facility { id } subject { id } teacher { id } } fixed locked name number
        timeEnd timeStart
      }
    }
  `,
  admin: { stem: 'TimetableConstraint' },
  teacher: { stem: 'TeacherTimetableConstraint', pullOnly: true },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      category: f.text(),
      version: f.whole({ default: 1 }),
      constraints: f.json(),
    },
  },
};
