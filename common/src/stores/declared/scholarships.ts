import type { StoreDeclaration } from '../storeDeclaration';

export const scholarships: StoreDeclaration = {
  name: 'scholarships',
  label: 'Scholarships',
  sealedFor: ['admin'],
  fields: `
    _deleted deletedAt id updatedAt student { id } name description type amount eligibilityCriteria
    sponsor awardedDate expirationDate awardedBy status revokedAt revokedReason
  `,
  admin: { stem: 'Scholarship' },
};
