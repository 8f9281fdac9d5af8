import type { StoreDeclaration } from '../storeDeclaration';

export const policies: StoreDeclaration = {
  name: 'policies',
  label: 'Policies',
  fields: `
    _deleted deletedAt id createdAt updatedAt school category title contentType bodyHtml pdfUrl
    pdfFileName isPublished order createdBy
  `,
  admin: { stem: 'Policy' },
};
