import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const libraryBooks: StoreDeclaration = {
  name: 'library_books',
  label: 'Library books',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } title author isbn category publisher
    publicationYear totalCopies image status
  `,
  admin: { stem: 'Library' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      title: f.text({ notNull: true }),
      author: f.text(),
      isbn: f.text(),
      category: f.text({ default: 'OTHER' }),
      publisher: f.text(),
      publicationYear: f.whole(),
      totalCopies: f.whole({ notNull: true, default: 1 }),
      image: f.text(),
      status: f.text({ notNull: true, default: 'ACTIVE' }),
    },
  },
};
