// How the teacher's record reads on their settings page.
import { titleCase } from '@tvh/common/naming/textCase';

type Loose = Record<string, unknown>;

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

/** A stored code as words: SOCIAL_STUDIES → "Social Studies"; '' for none. */
export function codeWords(value: unknown): string {
  const code = text(value);
  return code ? titleCase(code.replace(/_/g, ' ')) : '';
}

/** The initials of first and last name, in capitals. */
export function initialsOf(teacher: Loose): string {
  return `${text(teacher.firstName).charAt(0)}${text(teacher.lastName).charAt(0)}`.toUpperCase();
}

export const isApproved = (teacher: Loose) => text(teacher.status).toUpperCase() === 'APPROVED';
