import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const dutyRosters: StoreDeclaration = {
  name: 'duty_rosters',
  label: 'Hostel duty rosters',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } ward { id } staff { id } dutyType date
    startTime endTime status report submittedAt
  `,
  admin: { stem: 'DutyRoster' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      wardId: f.ref('wards', { notNull: true }),
      staffId: f.ref('staff', { notNull: true }),
      dutyType: f.text({ default: 'GENERAL' }),
      date: f.date({ notNull: true }),
      startTime: f.text(),
      endTime: f.text(),
      status: f.text({ notNull: true, default: 'SCHEDULED' }),
      report: f.text(),
      submittedAt: f.dateTime(),
    },
  },
};
