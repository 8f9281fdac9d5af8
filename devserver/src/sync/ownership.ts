import { idOf } from '../ops/platform/schoolRecords.js';
import type { RecordData } from '../records.js';

// Stores whose records belong to one person, who alone among the teachers may change them:
// a teacher's availability, question sets and lesson material, and the events they put on the
// calendar. The first field listed is where a new record's owner is written.

const OWNER_FIELDS: Readonly<Record<string, readonly string[]>> = {
  teacher_availability: ['teacher', 'teacherId'],
  questions: ['teacher', 'teacherId'],
  lesson_notes: ['teacher', 'teacherId'],
  lesson_summaries: ['teacher', 'teacherId'],
  lesson_key_points: ['teacher', 'teacherId'],
  teaching_aids: ['uploadedBy', 'uploadedById'],
  events: ['createdBy'],
};

/** Stores a teacher pulls only their own records of (their own work, not their colleagues'). */
export const OWN_RECORDS_ONLY: readonly string[] = [
  'questions',
  'lesson_notes',
  'lesson_summaries',
  'lesson_key_points',
];

export const NOT_YOURS = 'This record belongs to someone else.';

export function hasOwner(store: string): boolean {
  return store in OWNER_FIELDS;
}

/** The ids the record names as its owner (several fields may name one). */
export function ownersOf(store: string, record: RecordData): string[] {
  return (OWNER_FIELDS[store] ?? [])
    .map((field) => idOf(record[field]))
    .filter((id): id is string => id !== null);
}

/** Whether the record belongs to the person: named as owner, and no one else named. */
export function ownedBy(store: string, record: RecordData, person: string): boolean {
  const owners = ownersOf(store, record);
  return owners.length > 0 && owners.every((id) => id === person);
}

/** A new record without an owner is its author's. */
export function withOwner(store: string, record: RecordData, author: string): RecordData {
  const fields = OWNER_FIELDS[store];
  if (!fields || ownersOf(store, record).length > 0) return record;
  return { ...record, [fields[0]]: author };
}
