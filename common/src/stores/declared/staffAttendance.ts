import type { StoreDeclaration } from '../storeDeclaration';

export const staffAttendance: StoreDeclaration = {
  name: 'staff_attendance',
  label: 'Staff attendance',
  fields: `
    _deleted deletedAt id updatedAt school { id } staff { id } term { id } date status late
    earlyDeparture staffType signInTime signOutTime reason notes markedBy
    location { latitude longitude }
  `,
  admin: { stem: 'StaffAttendance' },
  teacher: { stem: 'TeacherStaffAttendance', pullOnly: true },
};
