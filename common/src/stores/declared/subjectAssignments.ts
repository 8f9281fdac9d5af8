import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const subjectAssignments: StoreDeclaration = {
  name: 'subject_assignments',
  label: 'Subject assignments',
  fields: `
    _deleted deletedAt id updatedAt subject { id } teacher { id } classes createdAt school { id }
  `,
  admin: { stem: 'SubjectAssignment', pick: { omit: ['school'] } },
  teacher: { stem: 'TeacherSubjectAssignment', pullOnly: true },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      subjectId: f.ref('subjects'),
      teacherId: f.ref('teachers'),
      classes: f.json(),
    },
  },
};
