import type { StoreDeclaration } from '../storeDeclaration';

export const rooms: StoreDeclaration = {
  name: 'rooms',
  label: 'Hostel rooms',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } ward { id } roomNumber floor capacity
    sex status notes images
  `,
  admin: { stem: 'Room' },
};
