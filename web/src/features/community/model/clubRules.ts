// The club form's payload, dues texts and the roster's pick list.

export const DUES_FREQUENCIES = [
  { value: 'ONE_TIME', label: 'One-time' },
  { value: 'TERM', label: 'Per term' },
  { value: 'ANNUAL', label: 'Annual' },
] as const;

export const PAYMENT_METHODS = [
  { value: 'CASH', label: 'Cash' },
  { value: 'BANK_TRANSFER', label: 'Bank transfer' },
  { value: 'OTHER', label: 'Other' },
] as const;

export const frequencyLabel = (v: unknown) =>
  DUES_FREQUENCIES.find((f) => f.value === v)?.label ?? String(v ?? '');

export interface ClubDraft {
  name: string;
  description: string;
  category: string;
  staffInCharge: string;
  isActive: boolean;
  maxMembers: string;
  duesAmount: string;
  duesFrequency: string;
  leadershipTeam: { role: string; student: string }[];
}

const numberOrNull = (text: string) => {
  const t = text.trim();
  if (!t) return null;
  const n = Number(t);
  return Number.isFinite(n) ? n : null;
};

export function clubPayload(d: ClubDraft) {
  return {
    name: d.name.trim(),
    description: d.description.trim() || null,
    category: d.category.trim() || null,
    staffInCharge: d.staffInCharge || null,
    isActive: d.isActive,
    maxMembers: numberOrNull(d.maxMembers),
    duesAmount: numberOrNull(d.duesAmount),
    duesFrequency: d.duesFrequency,
    leadershipTeam: d.leadershipTeam
      .filter((o) => o.role.trim() && o.student)
      .map((o) => ({ role: o.role.trim(), student: o.student })),
  };
}

/** A payment the form may send: a number above zero. */
export function validPayment(text: string): number | null {
  const n = Number(text.trim());
  return text.trim() && Number.isFinite(n) && n > 0 ? n : null;
}

export interface DuesRecord {
  amountDue?: number | null;
  amountPaid?: number | null;
  status?: string | null;
}

export function duesChip(dues: DuesRecord | null | undefined): string {
  if (!dues) return 'No dues set';
  const status = String(dues.status ?? '');
  const detail = dues.amountDue ? `${dues.amountPaid ?? 0}/${dues.amountDue}` : status;
  return `${status} · ${detail}`;
}

export const duesTone = (status: unknown) =>
  status === 'PAID'
    ? 'good'
    : status === 'PARTIAL'
      ? 'warning'
      : status === 'UNPAID'
        ? 'bad'
        : 'neutral';

interface Named {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
}

export const ADD_MEMBER_LIMIT = 30;

/** Students not already active members, whose names contain the search, at most thirty. */
export function addableStudents<T extends Named>(
  students: T[],
  activeIds: Set<string>,
  search: string,
): T[] {
  const needle = search.trim().toLowerCase();
  return students
    .filter((s) => !activeIds.has(s.id))
    .filter(
      (s) =>
        !needle ||
        String(s.firstName ?? '')
          .toLowerCase()
          .includes(needle) ||
        String(s.lastName ?? '')
          .toLowerCase()
          .includes(needle),
    )
    .slice(0, ADD_MEMBER_LIMIT);
}
