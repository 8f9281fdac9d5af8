import type { StoreDeclaration } from '../storeDeclaration';

export const libraryBooks: StoreDeclaration = {
  name: 'library_books',
  label: 'Library books',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } title author isbn category publisher
    publicationYear totalCopies image status
  `,
  admin: { stem: 'Library' },
};
