import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const roomAllocations: StoreDeclaration = {
  name: 'room_allocations',
  label: 'Hostel allocations',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } room { id } ward { id } student { id }
    session { id } dateAllocated dateVacated status notes
  `,
  admin: { stem: 'RoomAllocation' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      roomId: f.ref('rooms', { notNull: true }),
      wardId: f.ref('wards', { notNull: true }),
      studentId: f.ref('students', { notNull: true }),
      sessionId: f.ref('sessions'),
      dateAllocated: f.date({ notNull: true }),
      dateVacated: f.date(),
      status: f.text({ notNull: true, default: 'ACTIVE' }),
      notes: f.text(),
    },
  },
};
