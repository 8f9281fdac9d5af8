import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const announcements: StoreDeclaration = {
  name: 'announcements',
  label: 'Announcements',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } title message priority isActive
    expiresAt createdBy
  `,
  admin: { stem: 'Announcement' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      title: f.text(),
      message: f.text({ notNull: true }),
      priority: f.text({ notNull: true, default: 'MEDIUM' }),
      isActive: f.boolean({ notNull: true, default: true }),
      expiresAt: f.dateTime(),
      createdBy: f.text(),
    },
  },
};
