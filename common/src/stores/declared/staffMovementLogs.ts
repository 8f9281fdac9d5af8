import type { StoreDeclaration } from '../storeDeclaration';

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
};
