import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const policies: StoreDeclaration = {
  name: 'policies',
  label: 'Policies',
  fields: `
    _deleted deletedAt id createdAt updatedAt school category title contentType bodyHtml pdfUrl
    pdfFileName isPublished order createdBy
  `,
  admin: { stem: 'Policy' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      category: f.text({ notNull: true }),
      title: f.text({ notNull: true }),
      contentType: f.text({ notNull: true }),
      bodyHtml: f.text(),
      pdfUrl: f.text(),
      pdfFileName: f.text(),
      isPublished: f.boolean({ notNull: true, default: true }),
      order: f.whole({ column: 'sort_order', notNull: true, default: 0 }),
      createdBy: f.json(),
    },
  },
};
