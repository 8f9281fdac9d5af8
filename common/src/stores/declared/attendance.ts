import type { FieldPick, StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = {
  omit: ['class.section', 'term.name', 'arrivalTime', 'departureTime', 'createdAt'],
};

export const attendance: StoreDeclaration = {
  name: 'attendance',
  label: 'Attendance',
  // An absence reason is health information ("sickle cell crisis") like a student's health
  // record, so an administrator's copy of attendance is sealed as a teacher's is.
  sealedFor: ['admin', 'teacher'],
  teacherScoped: true,
  fields: `
    _deleted deletedAt id updatedAt school { id } student { id } class { id section }
    term { id name } date status late markedBy source reason timein timeout arrivalTime
    departureTime createdAt
  `,
  admin: { stem: 'Attendance', fetchByRead: true, pick: PULLED },
  teacher: { stem: 'TeacherAttendance', fetchByRead: true, pick: PULLED },
  read: { operation: 'GetAttendance', field: 'attendance', inputType: 'AttendanceQueryInput!' },
  shape: {
    localChecks: { required: ['id', 'studentId'] },
    fields: {
      schoolId: f.ref('schools'),
      studentId: f.ref('students', { notNull: true }),
      classId: f.ref('classes'),
      termId: f.ref('terms'),
      date: f.date({ notNull: true, day: true }),
      status: f.text({ notNull: true, default: 'NOT_MARKED' }),
      late: f.boolean({ default: false }),
      markedBy: f.text({ default: 'SYSTEM' }),
      reason: f.text({ sealed: true }),
      timein: f.text(),
      timeout: f.text(),
      source: f.text(),
      arrivalTime: f.text(),
      departureTime: f.text(),
    },
    unique: [
      {
        fields: ['studentId', 'date'],
        taken: () => 'This student already has attendance on this day.',
      },
    ],
  },
};
