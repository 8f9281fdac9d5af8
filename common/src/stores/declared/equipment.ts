import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const equipment: StoreDeclaration = {
  name: 'equipment',
  label: 'Equipment',
  fields: `
    _deleted deletedAt createdAt description id images isGrouped name quantity type updatedAt
  `,
  admin: { stem: 'Equipment' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      name: f.text({ notNull: true }),
      description: f.text(),
      type: f.text(),
      isGrouped: f.boolean({ default: false }),
      quantity: f.whole({ default: 1 }),
      unitIds: f.json(),
      images: f.json(),
    },
  },
};
