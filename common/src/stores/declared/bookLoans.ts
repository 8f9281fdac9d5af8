import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const bookLoans: StoreDeclaration = {
  name: 'book_loans',
  label: 'Book loans',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } book { id } borrower { id model }
    issuedBy { id model } dateBorrowed dueDate dateReturned status conditionOnReturn notes
  `,
  admin: { stem: 'BookLoan' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      bookId: f.ref('library_books', { notNull: true }),
      borrower: f.json({ notNull: true }),
      issuedBy: f.json(),
      dateBorrowed: f.date({ notNull: true }),
      dueDate: f.date({ notNull: true }),
      dateReturned: f.date(),
      status: f.text({ notNull: true, default: 'BORROWED' }),
      conditionOnReturn: f.text(),
      notes: f.text(),
    },
  },
};
