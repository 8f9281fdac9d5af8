// The record form's values and the record it hands over on save.
import type { PickedStudent } from '../students/LocalStudentPicker';

export interface DisciplinaryFormValues {
  student: PickedStudent | null;
  sessionId: string;
  termId: string;
  day: string;
  title: string;
  category: string;
  severity: string;
  status: string;
  description: string;
  actionTaken: string;
  resolution: string;
  witnesses: string;
  parentNotified: boolean;
}

export interface DisciplinaryRecordInput {
  id?: string;
  student: string;
  term: string;
  date: string;
  title: string;
  category: string;
  severity: string;
  status: string;
  description?: string;
  actionTaken?: string;
  resolution?: string;
  witnesses: string[];
  parentNotified: boolean;
}

export const TEXT_LIMITS = { title: 200, description: 2000, actionTaken: 1000, resolution: 1000 };

/** "Ada, , Musa ," → ["Ada", "Musa"]. */
export function witnessList(text: string): string[] {
  return text
    .split(',')
    .map((name) => name.trim())
    .filter(Boolean);
}

/** The day of an instant in UTC as YYYY-MM-DD; "" when it does not read as a date. */
export function utcDay(value: unknown): string {
  if (value === null || value === undefined || value === '') return '';
  const date = value instanceof Date ? value : new Date(String(value));
  return Number.isNaN(date.getTime()) ? '' : date.toISOString().slice(0, 10);
}

export function canSaveRecord(values: DisciplinaryFormValues): boolean {
  return !!values.student && !!values.termId && values.title.trim() !== '';
}

export function recordInputOf(
  values: DisciplinaryFormValues,
  id?: string | null,
): DisciplinaryRecordInput {
  const out: DisciplinaryRecordInput = {
    ...(id ? { id } : {}),
    student: values.student?.id ?? '',
    term: values.termId,
    date: `${values.day}T00:00:00.000Z`,
    title: values.title.trim(),
    category: values.category,
    severity: values.severity,
    status: values.status,
    witnesses: witnessList(values.witnesses),
    parentNotified: values.parentNotified,
  };
  for (const key of ['description', 'actionTaken', 'resolution'] as const) {
    const text = values[key].trim();
    if (text) out[key] = text;
  }
  return out;
}
