// How a person is named on every page. Staff get an honorific (stored, else from their sex);
// students never do.
import { titleCase } from './textCase';

export interface PersonLike {
  firstName?: unknown;
  lastName?: unknown;
  title?: unknown;
  sex?: unknown;
  __typename?: unknown;
  role?: unknown;
  studentId?: unknown;
  student_id?: unknown;
  staffType?: unknown;
  staff_type?: unknown;
  employmentType?: unknown;
  [field: string]: unknown;
}

type Kind = 'student' | 'staff' | 'unknown';

const present = (v: unknown) => v !== null && v !== undefined && v !== '';
const STAFF_TYPENAMES = new Set(['Staff', 'Teacher', 'NonTeachingStaff']);

function kindOf(person: PersonLike): Kind {
  if (
    person.__typename === 'Student' ||
    person.role === 'Student' ||
    present(person.studentId) ||
    present(person.student_id)
  ) {
    return 'student';
  }
  if (
    present(person.staffType) ||
    present(person.staff_type) ||
    present(person.employmentType) ||
    STAFF_TYPENAMES.has(String(person.__typename)) ||
    present(person.role)
  ) {
    return 'staff';
  }
  return 'unknown';
}

function titleFor(person: PersonLike, kind: Kind): string {
  if (kind === 'student') return '';
  const stored = typeof person.title === 'string' ? person.title.trim() : '';
  if (stored) return stored;
  if (kind !== 'staff') return '';
  const sex = typeof person.sex === 'string' ? person.sex.trim().toLowerCase() : '';
  if (sex === 'male') return 'Mr';
  if (sex === 'female') return 'Mrs';
  return '';
}

/** The honorific shown before a name: "" for no person and for students. */
export function personTitle(person: PersonLike | null | undefined): string {
  if (!person) return '';
  return titleFor(person, kindOf(person));
}

function nameAs(person: PersonLike, kind: Kind): string {
  const text = (v: unknown) => (present(v) ? String(v) : '');
  const name = titleCase(`${text(person.firstName)} ${text(person.lastName)}`.trim());
  const title = titleFor(person, kind);
  return title ? `${title} ${name}`.trim() : name;
}

/**
 * "Ada Obi": first and last name, capitalised however they were stored, without an honorific;
 * `fallback` when both names are missing.
 */
export function fullName(
  person: { firstName?: unknown; lastName?: unknown } | null | undefined,
  fallback = '',
): string {
  const text = (v: unknown) => (present(v) ? String(v).trim() : '');
  const joined = `${text(person?.firstName)} ${text(person?.lastName)}`.trim();
  return joined ? titleCase(joined) : fallback;
}

/**
 * A name the server sends as one text ("chidi okafor"): title-cased when it was stored all in
 * lower case, else as entered; "" for nothing.
 */
export function nameText(name: unknown): string {
  const text = typeof name === 'string' ? name.trim() : '';
  return text === text.toLowerCase() ? titleCase(text) : text;
}

/** "Mrs Ada Obi" for staff, "Ada Obi" for a student, "Null" for no person. */
export function displayName(person: PersonLike | null | undefined): string {
  if (!person) return 'Null';
  return nameAs(person, kindOf(person));
}

/** A staff member's name with the honorific, whatever the record's markers say; "" for none. */
export function staffDisplayName(person: PersonLike | null | undefined): string {
  if (!person) return '';
  return nameAs(person, 'staff');
}
