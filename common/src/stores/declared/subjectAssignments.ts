import type { StoreDeclaration } from '../storeDeclaration';

export const subjectAssignments: StoreDeclaration = {
  name: 'subject_assignments',
  label: 'Subject assignments',
  fields: `
    _deleted deletedAt id updatedAt subject { id } teacher { id } classes createdAt school { id }
  `,
  admin: { stem: 'SubjectAssignment', pick: { omit: ['school'] } },
  teacher: { stem: 'TeacherSubjectAssignment', pullOnly: true },
};
