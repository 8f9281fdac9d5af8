import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const staffMovementLogs: StoreDeclaration = {
  name: 'staff_movement_logs',
  label: 'Staff movement',
  fields: `
    _deleted deletedAt id updatedAt school { id } staff { id } staffType attendance { id } date
    timestamp eventType action duringSchoolHours distance excuseReason syncStatus deviceId notes
    location { latitude longitude }
  `,
  admin: {
    stem: 'StaffMovement',
    names: { pullField: 'getStaffMovementLogChanges', push: 'SyncStaffMovementLog' },
  },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      staffId: f.ref('staff', { notNull: true }),
      attendanceId: f.ref('attendance'),
      staffType: f.text(),
      date: f.date({ notNull: true }),
      timestamp: f.dateTime({ column: 'timestamp_val', notNull: true }),
      eventType: f.text({ notNull: true }),
      action: f.text({ default: 'NONE' }),
      duringSchoolHours: f.whole({ default: 0 }),
      distance: f.number(),
      excuseReason: f.text(),
      syncStatus: f.text({ default: 'SYNCED' }),
      deviceId: f.text(),
      notes: f.text(),
      location: f.json(),
    },
  },
};
