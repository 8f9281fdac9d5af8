// Subjects and assignments as the subjects pages show and save them.
import { titleCase } from '@tvh/common/naming/textCase';

export const SUBJECT_CATEGORIES = ['ALL', 'CORE', 'ELECTIVE', 'EXTRACURRICULAR'] as const;
export const SUBJECT_TYPES = ['GENERAL', 'SCIENCE', 'ARTS', 'COMMERCIAL', 'TECHNICAL'] as const;
export type SubjectCategory = (typeof SUBJECT_CATEGORIES)[number];
export type SubjectType = (typeof SUBJECT_TYPES)[number];

const oneOf =
  <T extends string>(values: readonly T[], fallback: T) =>
  (v: unknown): T =>
    values.includes(v as T) ? (v as T) : fallback;

/** A chosen category or type as the server takes it (the screens' choices are these lists). */
export const subjectCategoryOf = oneOf(SUBJECT_CATEGORIES, 'ALL');
export const subjectTypeOf = oneOf(SUBJECT_TYPES, 'GENERAL');

export interface SubjectRow {
  id: string;
  name?: string | null;
  category?: string | null;
  type?: string | null;
  isDirty?: unknown;
  assignments?: unknown;
  totalAssignments?: unknown;
  [field: string]: unknown;
}

const word = (v: unknown, fallback: string) =>
  typeof v === 'string' && v !== '' ? titleCase(v) : fallback;

/** "<Type> · <Category>", as the list shows it. */
export const typeAndCategory = (s: SubjectRow) =>
  `${word(s.type, 'General')} · ${word(s.category, 'All')}`;

/** "<Category> · <Type>", as the subject's own page shows it. */
export const categoryAndType = (s: SubjectRow) =>
  `${word(s.category, 'All')} · ${word(s.type, 'General')}`;

export function assignmentCount(s: SubjectRow): number {
  const total = Number(s.totalAssignments);
  if (Number.isInteger(total)) return total;
  return Array.isArray(s.assignments) ? s.assignments.length : 0;
}

export const isDirty = (row: { isDirty?: unknown }) => row.isDirty === true || row.isDirty === 1;

/**
 * An id for a record made on this computer; the server replaces it with its own on the first
 * send. Where no UUID source exists, the prefix, the time and six random base-36 characters.
 */
export function localRecordId(
  prefix: 'sub' | 'sa',
  source: { randomUUID?: () => string } | undefined = globalThis.crypto,
  now: () => number = Date.now,
): string {
  if (typeof source?.randomUUID === 'function') return source.randomUUID();
  const random = Math.random().toString(36).slice(2, 8).padEnd(6, '0');
  return `${prefix}_${now()}_${random}`;
}

/** The server's subject as the local row keeps it. */
export function subjectForDB(record: Record<string, unknown>): Record<string, unknown> | null {
  if (typeof record.id !== 'string' || record._deleted === true) return null;
  const school = record.school as { id?: unknown } | string | null | undefined;
  return {
    id: record.id,
    name: record.name,
    category: record.category,
    type: record.type,
    school: typeof school === 'object' && school ? school.id : school,
    updatedAt: record.updatedAt,
    deletedAt: record.deletedAt ?? null,
  };
}
