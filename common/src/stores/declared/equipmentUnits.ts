import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const equipmentUnits: StoreDeclaration = {
  name: 'equipment_units',
  label: 'Equipment units',
  fields: `
    _deleted deletedAt assignedTo condition createdAt id image isAvailable label lastUsed location
    manufacturer model parent { id name } purchaseDate purchasePrice school { id } serialNumber
    status updatedAt warrantyExpiry maintenanceLogs { id issue status dateReported resolutionNote }
  `,
  admin: {
    stem: 'EquipmentUnit',
    fetchByRead: true,
    pick: { omit: ['parent.name', 'maintenanceLogs'] },
  },
  read: {
    operation: 'GetEquipmentUnits',
    field: 'equipmentUnits',
    inputType: 'EquipmentUnitQueryInput!',
    pick: { omit: ['image'] },
  },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      parentId: f.text({ notNull: true }),
      label: f.text(),
      condition: f.text({ default: 'GOOD' }),
      status: f.text({ default: 'AVAILABLE' }),
      isAvailable: f.boolean({ default: true }),
      serialNumber: f.text(),
      manufacturer: f.text(),
      model: f.text(),
      location: f.text(),
      image: f.text(),
      purchaseDate: f.date(),
      purchasePrice: f.number(),
      warrantyExpiry: f.text(),
      lastUsed: f.text(),
      assignedTo: f.text(),
      maintenanceLogIds: f.json(),
      maintenanceLogs: f.json(),
    },
  },
};
