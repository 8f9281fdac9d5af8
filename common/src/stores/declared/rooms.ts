import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const rooms: StoreDeclaration = {
  name: 'rooms',
  label: 'Hostel rooms',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } ward { id } roomNumber floor capacity
    sex status notes images
  `,
  admin: { stem: 'Room' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      wardId: f.ref('wards', { notNull: true }),
      roomNumber: f.text({ notNull: true }),
      floor: f.text(),
      capacity: f.whole({ notNull: true, default: 4 }),
      sex: f.text({ default: 'MIXED' }),
      status: f.text({ notNull: true, default: 'AVAILABLE' }),
      notes: f.text(),
      images: f.json(),
    },
  },
};
