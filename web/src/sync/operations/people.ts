import { parseWhenUsed } from './parseWhenUsed';

// The type-ahead over the school's staff and students (the person picker). `kind` is STAFF,
// STUDENT or left out for both.
export const SCHOOL_PEOPLE = parseWhenUsed(`
  query SchoolPeople($search: String!, $kind: String) {
    schoolPeople(search: $search, kind: $kind) { id kind name detail }
  }
`);
