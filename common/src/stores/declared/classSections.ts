import type { FieldPick, StoreDeclaration } from '../storeDeclaration';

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
};
