import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const wards: StoreDeclaration = {
  name: 'wards',
  label: 'Hostel wards',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } name sex warden { id }
    assistantWardens { id } description status
  `,
  admin: { stem: 'Ward' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      name: f.text({ notNull: true }),
      sex: f.text({ default: 'MIXED' }),
      wardenId: f.ref('staff'),
      assistantWardens: f.json({ column: 'assistant_warden_ids' }),
      description: f.text(),
      status: f.text({ notNull: true, default: 'ACTIVE' }),
    },
  },
};
