import type { StoreDeclaration } from '../storeDeclaration';

export const staffDuties: StoreDeclaration = {
  name: 'staff_duties',
  label: 'Staff duties',
  admin: { stem: 'AdminStaffDuty', pullOnly: true, asJson: true },
};
