import type { FieldPick, StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = {
  omit: [
    'class.name',
    'classTeacher.firstName',
    'classTeacher.lastName',
    'noOfStudents',
    'createdAt',
  ],
};

export const classSections: StoreDeclaration = {
  name: 'class_sections',
  label: 'Class sections',
  sealedFor: ['admin', 'teacher'],
  fields: `
    _deleted deletedAt id updatedAt school { id } class { id name } section department
    classTeacher { id firstName lastName } roomFacility { id } noOfStudents createdAt
  `,
  admin: { stem: 'ClassSection', fetchByRead: true, pick: PULLED },
  teacher: { stem: 'TeacherClassSection', pullOnly: true, fetchByRead: true, pick: PULLED },
  read: {
    operation: 'GetClassSections',
    field: 'classSections',
    inputType: 'ClassSectionQueryInput!',
    pick: { omit: ['roomFacility'] },
  },
  shape: {
    localChecks: { required: ['id', 'classId'] },
    fields: {
      schoolId: f.ref('schools'),
      classId: f.ref('classes', { notNull: true }),
      classTeacherId: f.ref('teachers'),
      roomFacilityId: f.text(),
      section: f.text(),
      department: f.text(),
      teachers: f.json({ column: 'teacher_ids' }),
      studentIds: f.json(),
      assignments: f.json({ column: 'assignment_ids' }),
      attendances: f.json({ column: 'attendance_ids' }),
      dailyReports: f.json({ column: 'daily_report_ids' }),
      timetables: f.json({ column: 'timetable_ids' }),
      noOfStudents: f.whole(),
    },
    unique: [
      {
        fields: ['classId', 'section'],
        normalise: AS_NAMES,
        taken: (r) => `Section ${String(r.section).trim()} already exists in this class.`,
      },
    ],
  },
};
