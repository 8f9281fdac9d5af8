import type { StoreDeclaration } from '../storeDeclaration';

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
};
