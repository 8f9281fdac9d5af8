import type { StoreDeclaration } from '../storeDeclaration';

export const dutyRosters: StoreDeclaration = {
  name: 'duty_rosters',
  label: 'Hostel duty rosters',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } ward { id } staff { id } dutyType date
    startTime endTime status report submittedAt
  `,
  admin: { stem: 'DutyRoster' },
};
