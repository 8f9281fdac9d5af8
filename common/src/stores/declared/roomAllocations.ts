import type { StoreDeclaration } from '../storeDeclaration';

export const roomAllocations: StoreDeclaration = {
  name: 'room_allocations',
  label: 'Hostel allocations',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } room { id } ward { id } student { id }
    session { id } dateAllocated dateVacated status notes
  `,
  admin: { stem: 'RoomAllocation' },
};
