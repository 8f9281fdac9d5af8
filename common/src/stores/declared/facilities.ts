import type { StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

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
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      name: f.text({ notNull: true }),
      description: f.text(),
      type: f.text(),
      category: f.text(),
      capacity: f.whole(),
      location: f.text(),
      isAvailable: f.boolean({ default: true }),
      status: f.text({ default: 'AVAILABLE' }),
      shared: f.whole({ default: 0 }),
      group: f.text({ column: 'group_name' }),
      facilityAvailability: f.json(),
      images: f.json(),
      features: f.json(),
      fixedBookings: f.json(),
      bookingIds: f.json(),
      lessonRestricted: f.whole(),
      lessonWindows: f.json(),
    },
    unique: [
      {
        fields: ['name'],
        normalise: AS_NAMES,
        taken: (r) => `A facility named ${String(r.name).trim()} already exists.`,
      },
    ],
  },
};
