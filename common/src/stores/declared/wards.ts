import type { StoreDeclaration } from '../storeDeclaration';

export const wards: StoreDeclaration = {
  name: 'wards',
  label: 'Hostel wards',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } name sex warden { id }
    assistantWardens { id } description status
  `,
  admin: { stem: 'Ward' },
};
