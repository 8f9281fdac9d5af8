import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const activitySchedules: StoreDeclaration = {
  name: 'activity_schedules',
  label: 'Hostel activities',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } ward { id } title type description date
    startTime endTime conductedBy { id } status report submittedAt
  `,
  admin: { stem: 'ActivitySchedule' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      wardId: f.ref('wards'),
      title: f.text({ notNull: true }),
      type: f.text({ default: 'OTHER' }),
      description: f.text(),
      date: f.date({ notNull: true }),
      startTime: f.text(),
      endTime: f.text(),
      conductedById: f.text(),
      status: f.text({ notNull: true, default: 'SCHEDULED' }),
      report: f.text(),
      submittedAt: f.dateTime(),
    },
  },
};
