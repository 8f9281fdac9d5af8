import type { StoreDeclaration } from '../storeDeclaration';

export const announcements: StoreDeclaration = {
  name: 'announcements',
  label: 'Announcements',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } title message priority isActive
    expiresAt createdBy
  `,
  admin: { stem: 'Announcement' },
};
