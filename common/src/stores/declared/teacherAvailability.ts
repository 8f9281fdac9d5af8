import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

// What the administrator's pull leaves out; the teacher's leaves out more.
const ADMIN_OMITS: readonly string[] = [
  'teacher.firstName',
  'teacher.lastName',
  'availability.id',
  'fixedSchedules.id',
  'temporarySchedules.id',
  'teacherId',
  'school',
  'createdAt',
];

export const teacherAvailability: StoreDeclaration = {
  name: 'teacher_availability',
  label: 'Teacher availability',
  sealedFor: ['admin', 'teacher'],
  fields: `
    teacher { id firstName lastName } basedOn { id } _deleted deletedAt id updatedAt
    availability { day availablePeriods id } timesRestricted timesWindows { day start end }
    fixedSchedules {
      scheduledBy day event facility { id } note period subject { id } class { id }
      sourceTimetable { id } timeEnd timeStart type id
    }
    temporarySchedules { timeStart timeEnd event note schedulingDate validUntil id } teacherId
    school { id } createdAt
  `,
  admin: { stem: 'TeacherAvailability', fetchByRead: true, pick: { omit: ADMIN_OMITS } },
  teacher: {
    stem: 'TeacherTeacherAvailability',
    fetchByRead: true,
    pick: { omit: [...ADMIN_OMITS, 'fixedSchedules.class', 'fixedSchedules.sourceTimetable'] },
  },
  read: {
    operation: 'GetTeacherAvailabilities',
    field: 'teacherAvailabilities',
    inputType: 'TeacherAvailabilityQueryInput!',
    pick: {
      omit: [
        'timesRestricted',
        'timesWindows',
        'fixedSchedules.scheduledBy',
        'fixedSchedules.sourceTimetable',
      ],
    },
  },
  shape: {
    fields: {
      teacherId: f.ref('teachers', { notNull: true }),
      basedOnId: f.text(),
      availability: f.json({ column: 'availability' }),
      fixedSchedules: f.json(),
      temporarySchedules: f.json(),
      timesRestricted: f.whole(),
      timesWindows: f.json(),
      schoolId: f.ref('schools'),
    },
  },
};
