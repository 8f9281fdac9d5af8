import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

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
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      staffId: f.ref('staff', { notNull: true }),
      staffType: f.text(),
      date: f.date({ notNull: true }),
      status: f.text({ notNull: true, default: 'NOT_MARKED' }),
      late: f.boolean({ default: false }),
      earlyDeparture: f.whole({ default: 0 }),
      signInTime: f.text(),
      signOutTime: f.text(),
      reason: f.text(),
      notes: f.text(),
      markedBy: f.text({ default: 'SELF' }),
      termId: f.ref('terms'),
      location: f.json(),
    },
    unique: [{ fields: ['staffId', 'date'] }],
  },
};
