import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const maintenanceLogs: StoreDeclaration = {
  name: 'maintenance_logs',
  label: 'Maintenance logs',
  fields: `
    _deleted deletedAt id updatedAt ref reportedBy issue status dateReported resolutionNote
  `,
  admin: { stem: 'MaintenanceLog' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      itemType: f.text({ notNull: true, alsoAs: ['ref.model'] }),
      itemTypeRef: f.text({ notNull: true, alsoAs: ['itemType', 'ref.model'] }),
      itemId: f.text({ notNull: true, alsoAs: ['ref.id'] }),
      issue: f.text({ notNull: true }),
      status: f.text({ default: 'PENDING' }),
      dateReported: f.date(),
      resolutionNote: f.text(),
      reportedBy: f.json(),
      ref: f.json(),
    },
  },
};
