import { parseWhenUsed } from './parseWhenUsed';
import type { SchoolPeopleAnswer, SchoolPeopleVariables } from '@/sync/answers.generated';

// The type-ahead over the school's staff and students (the person picker). `kind` is STAFF,
// STUDENT or left out for both.
export const SCHOOL_PEOPLE = parseWhenUsed<SchoolPeopleAnswer, SchoolPeopleVariables>(`
  query SchoolPeople($search: String!, $kind: String) {
    schoolPeople(search: $search, kind: $kind) { id kind name detail }
  }
`);
