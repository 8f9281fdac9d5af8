import type { StoreDeclaration } from '../storeDeclaration';

export const facilities: StoreDeclaration = {
  name: 'facilities',
  label: 'Facilities',
  fields: `
    group school { id } _deleted deletedAt facilityAvailability { day availablePeriods }
    lessonRestricted lessonWindows { day start end }
    fixedBookings {
      scheduledBy day event note period class { id class { id name classNum } } subject { id }
      timeEnd timeStart type
    }
    capacity createdAt description features id images isAvailable location name shared status type
    updatedAt
  `,
  admin: { stem: 'Facility', fetchByRead: true },
  read: {
    operation: 'facilities',
    field: 'facilities',
    inputType: 'FacilityQueryInput!',
    pick: { omit: ['group', 'school', 'lessonRestricted', 'lessonWindows', 'fixedBookings.class'] },
  },
};
