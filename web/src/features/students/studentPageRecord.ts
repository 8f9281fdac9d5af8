// The student page's record: the local copy and the server's answer merged field by field.
import { titleCase } from '@tvh/common/naming/textCase';

export type StudentRecordView = Record<string, unknown>;

const present = (v: unknown) => v !== null && v !== undefined;

/**
 * Each field from the server when it has a value there, else the local one; `isActive` counts
 * as true and `status` as ACTIVE when neither says; a local exam paper id reads as {id}.
 */
export function mergeStudentRecord(
  local: StudentRecordView | null,
  server: StudentRecordView | null,
): StudentRecordView | null {
  if (!local && !server) return null;
  const out: StudentRecordView = { ...(local ?? {}) };
  for (const [key, value] of Object.entries(server ?? {})) if (present(value)) out[key] = value;
  out.awards = present(server?.awards) ? server!.awards : local?.awards;
  if (!present(out.isActive)) out.isActive = true;
  else out.isActive = out.isActive !== false && out.isActive !== 0;
  if (!present(out.status) || out.status === '') out.status = 'ACTIVE';
  if (!present(out.externalExamType) && present(local?.externalExamTypeId))
    out.externalExamType = { id: local!.externalExamTypeId };
  return out;
}

const isObject = (v: unknown): v is Record<string, unknown> =>
  !!v && typeof v === 'object' && !Array.isArray(v);

/** The section of the record: the view's and the server's `class` object, or a bare id. */
export function sectionOf(record: StudentRecordView): Record<string, unknown> {
  if (isObject(record.class)) return record.class;
  return {};
}

/**
 * How many subjects the student takes: the list itself when the record carries one (the
 * server's `subjects`, the local copy's `subjectIds`), else the stored `noOfSubjects`. The list
 * wins because the local table fills `noOfSubjects` with 0 for a record it did not get one for,
 * which would read as "no subjects" for a student registered offline.
 */
export function subjectCount(record: StudentRecordView): number {
  const list = [record.subjects, record.subjectIds].find(Array.isArray);
  if (list) return list.length;
  const stored = Number(record.noOfSubjects);
  return record.noOfSubjects !== null && Number.isFinite(stored) ? stored : 0;
}

const SERVER_ID = /^[0-9a-f]{24}$/;

/** Only a record the server has numbered has consents on the server. */
export function isServerStudentId(id: unknown): boolean {
  return typeof id === 'string' && SERVER_ID.test(id);
}

/** "Not set" for an empty value; lists joined with ", ". */
export function shown(value: unknown): string {
  if (Array.isArray(value)) {
    const parts = value
      .map((v) => (isObject(v) ? (v.name ?? '') : v))
      .map((v) => String(v ?? '').trim())
      .filter(Boolean);
    return parts.length ? parts.join(', ') : 'Not set';
  }
  if (value === null || value === undefined) return 'Not set';
  const text = String(value).trim();
  return text ? text : 'Not set';
}

export type ChipTone = 'bad' | 'warn' | 'info' | 'ok';

/**
 * The header's performance chip: "<remark> Student" by the school's grade scale for the
 * average rounded to a whole number; red below 41, amber below 50, blue below 75, else green.
 */
export function performanceChip(
  average: unknown,
  remarkFor: (score: number) => string,
): { text: string; tone: ChipTone } | null {
  if (average === null || average === undefined || average === '') return null;
  const value = Math.round(Number(average));
  if (!Number.isFinite(value)) return null;
  const remark = remarkFor(value);
  if (!remark) return null;
  const tone: ChipTone = value < 41 ? 'bad' : value < 50 ? 'warn' : value < 75 ? 'info' : 'ok';
  return { text: `${remark} Student`, tone };
}

/** "Red House" for the house "red", and for "Red House" too: the word is never doubled. */
export function houseChipText(house: string): string {
  const name = titleCase(house.trim());
  return /\bhouse$/i.test(name) ? name : `${name} House`;
}
