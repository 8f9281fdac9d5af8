import type { StoreDeclaration } from '../storeDeclaration';

export const activitySchedules: StoreDeclaration = {
  name: 'activity_schedules',
  label: 'Hostel activities',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } ward { id } title type description date
    startTime endTime conductedBy { id } status report submittedAt
  `,
  admin: { stem: 'ActivitySchedule' },
};
