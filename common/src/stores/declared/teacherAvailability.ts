import type { StoreDeclaration } from '../storeDeclaration';

export const teacherAvailability: StoreDeclaration = {
  name: 'teacher_availability',
  label: 'Teacher availability',
  sealedFor: ['admin', 'teacher'],
  fields: `
    teacher { id firstName lastName }
    basedOn { id }
    _deleted
    deletedAt
    id
    updatedAt
    availability { day availablePeriods id }
    timesRestricted
    timesWindows { day start end }
    fixedSchedules {
      scheduledBy
      day
      event
      facility { id }
      note
      period
      subject { id }
      class { id }
      sourceTimetable { id }
      timeEnd
      timeStart
      type
      id
    }
    temporarySchedules { timeStart timeEnd event note schedulingDate validUntil id }
    teacherId
    school { id }
    createdAt
  `,
  admin: {
    stem: 'TeacherAvailability',
    fetchByRead: true,
    pick: {
      omit: [
        'teacher.firstName',
        'teacher.lastName',
        'availability.id',
        'fixedSchedules.id',
        'temporarySchedules.id',
        'teacherId',
        'school',
        'createdAt',
      ],
    },
  },
  teacher: {
    stem: 'TeacherTeacherAvailability',
    fetchByRead: true,
    pick: {
      omit: [
        'teacher.firstName',
        'teacher.lastName',
        'availability.id',
        'fixedSchedules.class',
        'fixedSchedules.sourceTimetable',
        'fixedSchedules.id',
        'temporarySchedules.id',
        'teacherId',
        'school',
        'createdAt',
      ],
    },
  },
  read: {
    operation: 'GetTeacherAvailabilities',
    field: 'teacherAvailabilities',
    inputType: 'TeacherQueryInput!',
    pick: {
      omit: [
        'timesRestricted',
        'timesWindows',
        'fixedSchedules.scheduledBy',
        'fixedSchedules.sourceTimetable',
      ],
    },
  },
};
