import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  BorrowBookAnswer,
  BorrowBookVariables,
  CreateLibraryAnswer,
  CreateLibraryVariables,
  DeleteLibraryAnswer,
  DeleteLibraryVariables,
  GetLibrariesAnswer,
  GetLibrariesVariables,
  GetLibraryDetailAnswer,
  GetLibraryDetailVariables,
  GetLibraryStatsAnswer,
  GetLibraryStatsVariables,
  LibraryBooksAnswer,
  LibraryBooksVariables,
  LibraryLoansAnswer,
  LibraryLoansVariables,
  ReturnBookAnswer,
  ReturnBookVariables,
  UpdateBookLoanAnswer,
  UpdateBookLoanVariables,
  UpdateLibraryAnswer,
  UpdateLibraryVariables,
} from '@/sync/answers.generated';

// The library: the catalogue (offline first, synced like other records), and lending, returning
// and deleting, which only the server can decide. The staff screen reads and writes the server
// only.

export const LIBRARY_FIELDS_FRAGMENT = `
  fragment LibraryFields on Library {
    id title author isbn category publisher publicationYear totalCopies availableCopies image status
  }
`;

export const CREATE_LIBRARY = parseWhenUsed<CreateLibraryAnswer, CreateLibraryVariables>(`
  mutation CreateLibrary($input: CreateLibraryInput!) {
    createLibrary(input: $input) { ...LibraryFields }
  }
  ${LIBRARY_FIELDS_FRAGMENT}
`);

export const UPDATE_LIBRARY = parseWhenUsed<UpdateLibraryAnswer, UpdateLibraryVariables>(`
  mutation UpdateLibrary($input: UpdateLibraryInput!) {
    updateLibrary(input: $input) { ...LibraryFields }
  }
  ${LIBRARY_FIELDS_FRAGMENT}
`);

export const DELETE_LIBRARY = parseWhenUsed<DeleteLibraryAnswer, DeleteLibraryVariables>(`
  mutation DeleteLibrary($id: ID!) {
    deleteLibrary(id: $id) { success message }
  }
`);

export const GET_LIBRARY_STATS = parseWhenUsed<GetLibraryStatsAnswer, GetLibraryStatsVariables>(`
  query GetLibraryStats($schoolId: ID!, $startDate: String, $endDate: String) {
    libraryStats(schoolId: $schoolId, startDate: $startDate, endDate: $endDate) {
      totalTitles totalCopies totalAvailableCopies activeLoans overdueLoans loansInRange
      mostBorrowedBooks { borrowCount currentlyOnLoan book { id title author } }
      topBorrowers { borrowerId borrowerModel totalBorrowed currentlyBorrowed overdueCount }
    }
  }
`);

export const BORROW_BOOK = parseWhenUsed<BorrowBookAnswer, BorrowBookVariables>(`
  mutation BorrowBook($input: BorrowBookInput!) {
    borrowBook(input: $input) { id status dateBorrowed dueDate updatedAt }
  }
`);

export const RETURN_BOOK = parseWhenUsed<ReturnBookAnswer, ReturnBookVariables>(`
  mutation ReturnBook($input: ReturnBookInput!) {
    returnBook(input: $input) { id status dateReturned conditionOnReturn updatedAt }
  }
`);

export const GET_LIBRARIES = parseWhenUsed<GetLibrariesAnswer, GetLibrariesVariables>(`
  query GetLibraries($input: LibraryQueryInput!) {
    libraries(input: $input) { total hasMore items { ...LibraryFields } }
  }
  ${LIBRARY_FIELDS_FRAGMENT}
`);

export const GET_LIBRARY_DETAIL = parseWhenUsed<GetLibraryDetailAnswer, GetLibraryDetailVariables>(`
  query GetLibraryDetail($id: ID!) {
    library(id: $id) { ...LibraryFields }
  }
  ${LIBRARY_FIELDS_FRAGMENT}
`);

export const UPDATE_BOOK_LOAN = parseWhenUsed<UpdateBookLoanAnswer, UpdateBookLoanVariables>(`
  mutation UpdateBookLoan($input: UpdateBookLoanInput!) {
    updateBookLoan(input: $input) { id status dueDate notes updatedAt }
  }
`);

/** The staff screen's catalogue. */
export const LIBRARY_BOOKS = parseWhenUsed<LibraryBooksAnswer, LibraryBooksVariables>(`
  query LibraryBooks($input: LibraryQueryInput!) {
    libraries(input: $input) {
      items { id title author isbn category totalCopies availableCopies status }
    }
  }
`);

/** The staff screen's loans: those out, or only the overdue ones. */
export const LIBRARY_LOANS = parseWhenUsed<LibraryLoansAnswer, LibraryLoansVariables>(`
  query LibraryLoans($input: BookLoanQueryInput!) {
    bookLoans(input: $input) {
      items {
        id status dateBorrowed dueDate dateReturned
        book { id title }
        borrower { id firstName lastName model }
      }
    }
  }
`);
