import type { FieldPick, StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = { omit: ['createdAt'] };

export const subjects: StoreDeclaration = {
  name: 'subjects',
  label: 'Subjects',
  fields: `
    _deleted deletedAt id updatedAt name type school { id } subjectAssignments { id } category
    createdAt
  `,
  admin: { stem: 'Subject', fetchByRead: true, pick: PULLED },
  teacher: { stem: 'TeacherSubject', pullOnly: true, fetchByRead: true, pick: PULLED },
  read: {
    operation: 'GetSubjects',
    field: 'subjects',
    inputType: 'SubjectQueryInput!',
    pick: { omit: ['subjectAssignments'] },
  },
  shape: {
    localChecks: { required: ['id'] },
    fields: {
      schoolId: f.ref('schools'),
      name: f.text({ notNull: true }),
      category: f.oneOf(['CORE', 'ELECTIVE', 'EXTRACURRICULAR', 'ALL'], { default: 'ALL' }),
      type: f.oneOf(['GENERAL', 'SCIENCE', 'ARTS', 'COMMERCIAL', 'TECHNICAL'], {
        notNull: true,
        default: 'GENERAL',
      }),
      subjectAssignments: f.json({ column: 'subject_assignment_ids' }),
    },
    unique: [
      {
        fields: ['name'],
        normalise: AS_NAMES,
        taken: (r) => `A subject named ${String(r.name).trim()} already exists.`,
      },
    ],
  },
};
