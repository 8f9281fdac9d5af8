import type { StoreDeclaration } from '../storeDeclaration';

export const awards: StoreDeclaration = {
  name: 'awards',
  label: 'Awards',
  fields: `
    _deleted deletedAt applicableTo auto category createdAt
    criteria { basedOn score subject { name id } } description id isCustom isActive school { id }
    title updatedAt
  `,
  admin: { stem: 'Award', fetchByRead: true },
  read: { operation: 'GetAwards', field: 'awards', inputType: 'AwardQueryInput!' },
};
