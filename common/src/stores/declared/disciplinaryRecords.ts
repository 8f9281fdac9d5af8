import type { FieldPick, StoreDeclaration } from '../storeDeclaration';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = {
  omit: [
    'student.firstName',
    'student.lastName',
    'student.studentId',
    'term.name',
    'term.session',
    'parentNotifiedAt',
  ],
};

export const disciplinaryRecords: StoreDeclaration = {
  name: 'disciplinary_records',
  label: 'Disciplinary records',
  teacherScoped: true,
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id }
    student { id firstName lastName studentId } reportedBy term { id name session { year } }
    session { id } date category severity title description actionTaken resolution status
    parentNotified witnesses attachments parentNotifiedAt
  `,
  admin: { stem: 'DisciplinaryRecord', fetchByRead: true, pick: PULLED },
  teacher: { stem: 'TeacherDisciplinaryRecord', pullOnly: true, pick: PULLED },
  read: {
    operation: 'GetDisciplinaryRecords',
    field: 'disciplinaryRecords',
    inputType: 'DisciplinaryRecordQueryInput!',
    pick: { omit: ['session'] },
  },
};
