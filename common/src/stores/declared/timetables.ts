import type { StoreDeclaration } from '../storeDeclaration';

export const timetables: StoreDeclaration = {
  name: 'timetables',
  label: 'Timetables',
  teacherScoped: true,
  fields: `
    _deleted deletedAt id updatedAt school { id } class { id }
    constraints {
      day
      periods {
        events { event note facility { id } subject { id } teacher { id } } fixed locked name number
        timeEnd timeStart
      }
    }
    status syncStatus version
  `,
  admin: { stem: 'Timetable' },
  teacher: { stem: 'TeacherTimetable' },
};
