// How the scholarships page reads a scholarship, and the checks an award or an edit makes.

export interface ScholarshipRow {
  id: string;
  studentId?: string | null;
  student?: {
    firstName?: string | null;
    lastName?: string | null;
    studentId?: string | null;
  } | null;
  name?: string | null;
  description?: string | null;
  type?: string | null;
  amount?: number | null;
  eligibilityCriteria?: string | null;
  sponsor?: string | null;
  awardedDate?: string | null;
  expirationDate?: string | null;
  status?: string | null;
  revokedAt?: string | null;
  revokedReason?: string | null;
}

export type StatusFilter = 'ALL' | 'ACTIVE' | 'REVOKED';
export type TypeFilter = 'ANY' | 'FULL' | 'PARTIAL';

export const statusOf = (s: ScholarshipRow) => s.status || 'ACTIVE';

/** Past its expiration date while still active; expiry never changes the status itself. */
export function isExpired(s: ScholarshipRow, now: Date): boolean {
  if (statusOf(s) !== 'ACTIVE' || !s.expirationDate) return false;
  const at = Date.parse(s.expirationDate);
  return Number.isFinite(at) && at < now.getTime();
}

export function scholarshipStudent(s: ScholarshipRow): string {
  const name = `${s.student?.firstName ?? ''} ${s.student?.lastName ?? ''}`.trim();
  return name || 'Unknown student';
}

export function filterScholarships(
  rows: readonly ScholarshipRow[],
  search: string,
  status: StatusFilter,
  type: TypeFilter,
): ScholarshipRow[] {
  const text = search.trim().toLowerCase();
  return rows.filter(
    (s) =>
      (!text ||
        scholarshipStudent(s).toLowerCase().includes(text) ||
        (s.name ?? '').toLowerCase().includes(text)) &&
      (status === 'ALL' || statusOf(s) === status) &&
      (type === 'ANY' || (s.type || 'FULL') === type),
  );
}

export interface ScholarshipDraft {
  studentId: string | null;
  name: string;
  type: string;
  amount: string;
  sponsor: string;
  eligibilityCriteria: string;
  description: string;
  awardedDate: string;
  expirationDate: string;
}

/** The input to send, or the first check that fails, in the form's order. */
export function scholarshipInput(
  draft: ScholarshipDraft,
  awarding: boolean,
): { input: Record<string, unknown> } | { error: string } {
  if (awarding && !draft.studentId) return { error: 'Select a student.' };
  const name = draft.name.trim();
  if (!name) return { error: 'Enter a scholarship name.' };
  const amount = Number(draft.amount);
  if (draft.amount.trim() === '' || !Number.isFinite(amount) || amount <= 0)
    return { error: 'Enter a valid amount greater than zero.' };
  const input: Record<string, unknown> = { name, type: draft.type, amount };
  if (awarding) input.student = draft.studentId;
  for (const key of ['sponsor', 'eligibilityCriteria', 'description'] as const) {
    const value = draft[key].trim();
    if (value) input[key] = value;
  }
  if (draft.awardedDate) input.awardedDate = `${draft.awardedDate}T00:00:00.000Z`;
  if (draft.expirationDate) input.expirationDate = `${draft.expirationDate}T00:00:00.000Z`;
  return { input };
}
