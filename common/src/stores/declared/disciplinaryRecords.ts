import type { FieldPick, StoreDeclaration } from '../storeDeclaration';
import { f, TODAY } from '../storeShape';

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
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      studentId: f.ref('students'),
      reportedById: f.text(),
      termId: f.ref('terms'),
      sessionId: f.ref('sessions'),
      date: f.date({ notNull: true, default: TODAY }),
      type: f.text({ notNull: true, alsoAs: ['category'] }),
      severity: f.text({ default: 'minor' }),
      title: f.text({ notNull: true }),
      description: f.text(),
      actionTaken: f.text(),
      resolution: f.text(),
      isResolved: f.boolean({ default: false }),
      resolvedDate: f.date(),
      parentNotified: f.whole({ default: 0 }),
      witnesses: f.json(),
      attachments: f.json(),
      category: f.text({ default: 'CONDUCT', alsoAs: ['category'] }),
      status: f.text({ default: 'OPEN' }),
      reportedBy: f.json(),
      parentNotifiedAt: f.dateTime(),
    },
  },
};
