import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const notifications: StoreDeclaration = {
  name: 'notifications',
  label: 'Notifications',
  fields: `
    _deleted deletedAt id createdAt updatedAt title message type isRead channel recipient
  `,
  admin: { stem: 'Notification' },
  teacher: { stem: 'TeacherNotification' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      title: f.text(),
      message: f.text(),
      type: f.text({ default: 'INFO' }),
      isRead: f.boolean({ default: false }),
      channel: f.json(),
      recipient: f.json(),
    },
  },
};
