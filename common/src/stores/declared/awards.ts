import type { StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

export const awards: StoreDeclaration = {
  name: 'awards',
  label: 'Awards',
  fields: `
    _deleted deletedAt applicableTo auto category createdAt
    criteria { basedOn score subject { name id } } description id isCustom isActive school { id }
    title updatedAt
  `,
  admin: { stem: 'Award', fetchByRead: true },
  read: { operation: 'GetAwards', field: 'awards', inputType: 'AwardQueryInput!' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      title: f.text({ notNull: true }),
      description: f.text({ notNull: true }),
      category: f.text({ notNull: true }),
      isActive: f.boolean({ default: true }),
      isCustom: f.boolean({ default: false }),
      auto: f.boolean({ default: false }),
      applicableTo: f.json(),
      criteria: f.json(),
    },
    unique: [
      {
        fields: ['title'],
        normalise: AS_NAMES,
        taken: () => 'An award with this title already exists.',
      },
    ],
  },
};
