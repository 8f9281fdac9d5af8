import type { StoreDeclaration } from '../storeDeclaration';

export const teachingAids: StoreDeclaration = {
  name: 'teaching_aids',
  label: 'Teaching aids',
  fields: `
    _deleted deletedAt id updatedAt subject { id } uploadedBy { id } title description type
    gradeLevel fileUrl dateUploaded isPublic tags createdAt
  `,
  admin: { stem: 'TeachingAid', pick: { omit: ['createdAt'] } },
  teacher: { stem: 'TeacherTeachingAid' },
};
