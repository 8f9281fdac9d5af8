import type { StoreDeclaration } from '../storeDeclaration';

export const disciplinaryRecords: StoreDeclaration = {
  name: 'disciplinary_records',
  label: 'Disciplinary records',
  teacherScoped: true,
  fields: `
    _deleted
    deletedAt
    id
    createdAt
    updatedAt
    school { id }
    student { id firstName lastName studentId }
    reportedBy
    term { id name session { year } }
    session { id }
    date
    category
    severity
    title
    description
    actionTaken
    resolution
    status
    parentNotified
    witnesses
    attachments
    parentNotifiedAt
  `,
  admin: {
    stem: 'DisciplinaryRecord',
    fetchByRead: true,
    pick: {
      omit: [
        'student.firstName',
        'student.lastName',
        'student.studentId',
        'term.name',
        'term.session',
        'parentNotifiedAt',
      ],
    },
  },
  teacher: {
    stem: 'TeacherDisciplinaryRecord',
    pullOnly: true,
    pick: {
      omit: [
        'student.firstName',
        'student.lastName',
        'student.studentId',
        'term.name',
        'term.session',
        'parentNotifiedAt',
      ],
    },
  },
  read: {
    operation: 'GetDisciplinaryRecords',
    field: 'disciplinaryRecords',
    inputType: 'DisciplinaryRecordQueryInput!',
    pick: { omit: ['session'] },
  },
};
