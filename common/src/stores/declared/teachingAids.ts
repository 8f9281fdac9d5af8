import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const teachingAids: StoreDeclaration = {
  name: 'teaching_aids',
  label: 'Teaching aids',
  fields: `
    _deleted deletedAt id updatedAt subject { id } uploadedBy { id } title description type
    gradeLevel fileUrl dateUploaded isPublic tags createdAt
  `,
  admin: { stem: 'TeachingAid', pick: { omit: ['createdAt'] } },
  teacher: { stem: 'TeacherTeachingAid' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      teacherId: f.ref('teachers', { alsoAs: ['uploadedBy'] }),
      subjectId: f.ref('subjects'),
      title: f.text({ notNull: true }),
      description: f.text(),
      type: f.text({ default: 'OTHER' }),
      fileUrl: f.text({ column: 'url', notNull: true, alsoAs: ['url'] }),
      fileSize: f.whole(),
      isPublic: f.boolean({ default: true }),
      gradeLevel: f.text({ column: 'class_level' }),
      dateUploaded: f.date(),
      tags: f.json(),
      classIds: f.json(),
    },
  },
};
