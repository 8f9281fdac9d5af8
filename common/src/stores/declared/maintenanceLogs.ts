import type { StoreDeclaration } from '../storeDeclaration';

export const maintenanceLogs: StoreDeclaration = {
  name: 'maintenance_logs',
  label: 'Maintenance logs',
  fields: `
    _deleted deletedAt id updatedAt ref reportedBy issue status dateReported resolutionNote
  `,
  admin: { stem: 'MaintenanceLog' },
};
