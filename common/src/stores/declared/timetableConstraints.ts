import type { StoreDeclaration } from '../storeDeclaration';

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
};
