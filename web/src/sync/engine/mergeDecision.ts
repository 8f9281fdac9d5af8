// Whether a pulled server copy replaces the local record, and which pulled items are usable.

import type { SyncRecord } from './types';

export type MergeStrategy = 'VERSION_AWARE' | 'LAST_WRITE_WINS';

const VERSION_AWARE_STORES = new Set(['scheme_of_work_weeks', 'continuity_incidents']);

export function mergeStrategyOf(store: string): MergeStrategy {
  return VERSION_AWARE_STORES.has(store) ? 'VERSION_AWARE' : 'LAST_WRITE_WINS';
}

const REQUIRED_FIELDS: Record<string, string[]> = {
  students: ['id', 'firstName', 'lastName'],
  staff: ['id', 'email', 'role'],
  payments: ['id', 'studentId', 'amount'],
  scholarships: ['id', 'studentId'],
  invoices: ['id', 'studentId', 'totalAmount'],
  class_sections: ['id', 'classId'],
  terms: ['id', 'sessionId'],
  attendance: ['id', 'studentId'],
  grades: ['id', 'studentId'],
  grade_records: ['id', 'student'],
  exams: ['id', 'name'],
  assignments: ['id', 'classId'],
  equipment_units: ['id', 'parentId'],
  student_exam_sessions: ['id', 'studentId', 'examId', 'examTypeId'],
  exam_access_codes: ['id', 'examTypeId', 'schoolId'],
  lesson_notes: ['id', 'teacherId', 'classSectionId'],
  lesson_summaries: ['id', 'teacherId', 'classSectionId'],
  lesson_key_points: ['id', 'teacherId', 'classSectionId'],
  scheme_of_work_weeks: ['id', 'schemeOfWorkId'],
};

export function requiredFieldsOf(store: string): string[] {
  return REQUIRED_FIELDS[store] ?? ['id'];
}

function present(item: Record<string, unknown>, field: string): boolean {
  const value = item[field];
  if (value !== null && value !== undefined) return true;
  // A reference may arrive populated: `classId` as `class`, `parentId` as `parent`.
  if (field === 'id' || !field.endsWith('Id')) return false;
  const base = field.slice(0, -2);
  const ref = item[base.charAt(0).toLowerCase() + base.slice(1)];
  if (ref === null || ref === undefined) return false;
  if (typeof ref !== 'object') return true;
  const obj = ref as Record<string, unknown>;
  return (obj.id ?? obj._id) !== null && (obj.id ?? obj._id) !== undefined;
}

export function missingRequiredFields(store: string, item: Record<string, unknown>): string[] {
  return requiredFieldsOf(store).filter((f) => !present(item, f));
}

function versionOf(record: Record<string, unknown>): number {
  const v = Number(record.version ?? 0);
  return Number.isFinite(v) ? v : 0;
}

function isDirty(record: Record<string, unknown>): boolean {
  return record.isDirty === true || record.isDirty === 1 || record.is_dirty === 1;
}

function timeOf(value: unknown): number {
  const t = typeof value === 'number' ? value : Date.parse(String(value ?? ''));
  return Number.isFinite(t) ? t : 0;
}

/** True when the server copy should replace the local record. */
export function takeServerCopy(
  strategy: MergeStrategy,
  local: SyncRecord | undefined,
  server: Record<string, unknown>,
): boolean {
  if (!local) return true;
  const dirty = isDirty(local);
  if (strategy === 'VERSION_AWARE' && dirty) return false;
  const lv = versionOf(local);
  const sv = versionOf(server);
  if (lv !== sv) return sv > lv;
  if (!dirty) return true;
  return timeOf(server.updatedAt) > timeOf(local.updatedAt);
}
