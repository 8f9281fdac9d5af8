import type { StoreDeclaration } from '../storeDeclaration';

export const periodAttendance: StoreDeclaration = {
  name: 'period_attendance',
  label: 'Lesson check-ins',
  admin: { stem: 'AdminPeriodAttendance', pullOnly: true, asJson: true },
};
