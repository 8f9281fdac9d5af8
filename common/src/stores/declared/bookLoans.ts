import type { StoreDeclaration } from '../storeDeclaration';

export const bookLoans: StoreDeclaration = {
  name: 'book_loans',
  label: 'Book loans',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } book { id } borrower { id model }
    issuedBy { id model } dateBorrowed dueDate dateReturned status conditionOnReturn notes
  `,
  admin: { stem: 'BookLoan' },
};
