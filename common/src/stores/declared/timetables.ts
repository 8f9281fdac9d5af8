import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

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
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      classId: f.ref('classes'),
      sessionId: f.ref('sessions'),
      termId: f.ref('terms'),
      constraintId: f.text(),
      isActive: f.boolean({ default: true }),
      generatedAt: f.dateTime(),
      generatedBy: f.text(),
      constraints: f.json({ column: 'schedule' }),
      status: f.text(),
      syncStatus: f.text({ default: 'SYNCED' }),
      version: f.number(),
    },
  },
};
