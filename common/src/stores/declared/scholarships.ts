import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const scholarships: StoreDeclaration = {
  name: 'scholarships',
  label: 'Scholarships',
  sealedFor: ['admin'],
  fields: `
    _deleted deletedAt id updatedAt student { id } name description type amount eligibilityCriteria
    sponsor awardedDate expirationDate awardedBy status revokedAt revokedReason
  `,
  admin: { stem: 'Scholarship' },
  shape: {
    localChecks: { required: ['id', 'studentId'] },
    fields: {
      schoolId: f.ref('schools'),
      studentId: f.ref('students', { notNull: true }),
      name: f.text({ notNull: true }),
      description: f.text(),
      amount: f.number({ notNull: true }),
      eligibilityCriteria: f.text(),
      sponsor: f.text(),
      awardedDate: f.date(),
      expirationDate: f.date(),
      recipients: f.json(),
      conditions: f.json(),
      type: f.text({ notNull: true, default: 'FULL' }),
      status: f.text({ notNull: true, default: 'ACTIVE' }),
      awardedBy: f.json(),
      revokedAt: f.dateTime(),
      revokedReason: f.text(),
    },
  },
};
