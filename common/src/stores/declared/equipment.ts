import type { StoreDeclaration } from '../storeDeclaration';

export const equipment: StoreDeclaration = {
  name: 'equipment',
  label: 'Equipment',
  fields: `
    _deleted deletedAt createdAt description id images isGrouped name quantity type updatedAt
  `,
  admin: { stem: 'Equipment' },
};
