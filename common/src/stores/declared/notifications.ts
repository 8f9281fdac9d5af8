import type { StoreDeclaration } from '../storeDeclaration';

export const notifications: StoreDeclaration = {
  name: 'notifications',
  label: 'Notifications',
  fields: `
    _deleted deletedAt id createdAt updatedAt title message type isRead channel recipient
  `,
  admin: { stem: 'Notification' },
  teacher: { stem: 'TeacherNotification' },
};
