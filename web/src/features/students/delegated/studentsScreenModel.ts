// The delegated student screens' rules: class options, what a new student and a batch of
// access codes send, and how a code's state reads.

export interface SectionItem {
  id: string;
  section?: string | null;
  class?: { id?: string; name?: string | null; status?: string | null } | null;
}

/** [section id, "<class name> <section>"], retired classes left out, in natural order. */
export function sectionOptions(items: readonly SectionItem[]): [string, string][] {
  return items
    .filter((s) => s.class?.status !== 'RETIRED')
    .map((s): [string, string] => [s.id, `${s.class?.name ?? ''} ${s.section ?? ''}`.trim()])
    .sort((a, b) => a[1].localeCompare(b[1], undefined, { numeric: true }));
}

export interface NewStudentForm {
  studentId: string;
  class: string;
  firstName: string;
  lastName: string;
  email: string;
  sex: string;
  dob: string;
  guardianName: string;
  guardianPhone: string;
}

export const EMPTY_NEW_STUDENT: NewStudentForm = {
  studentId: '',
  class: '',
  firstName: '',
  lastName: '',
  email: '',
  sex: '',
  dob: '',
  guardianName: '',
  guardianPhone: '',
};

export const canAddStudent = (f: NewStudentForm) =>
  [f.studentId, f.firstName, f.lastName, f.email, f.class].every((v) => v.trim() !== '');

/** The fields as typed; sex and birth date only when set; guardians only with a name. */
export function newStudentInput(f: NewStudentForm, school: string | null) {
  const input: Record<string, unknown> = {
    school,
    studentId: f.studentId,
    class: f.class,
    firstName: f.firstName,
    lastName: f.lastName,
    email: f.email,
  };
  if (f.sex) input.sex = f.sex;
  if (f.dob) input.dob = f.dob;
  if (f.guardianName.trim()) input.guardians = [{ name: f.guardianName, phone: f.guardianPhone }];
  return input;
}

const numberOr1 = (v: string) => {
  const n = Number.parseInt(v, 10);
  return Number.isFinite(n) ? n : 1;
};

/** The end of the chosen day, 23:59:59 local time, as an instant. */
export function endOfLocalDay(day: string): string | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!m) return null;
  return new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]), 23, 59, 59).toISOString();
}

export interface CodesForm {
  examTypeId: string;
  count: string;
  uses: string;
  validUntil: string;
}

export function accessCodesInput(f: CodesForm, school: string | null) {
  return {
    school,
    examTypeId: f.examTypeId,
    count: Math.min(500, Math.max(1, numberOr1(f.count) || 1)),
    maxUsesPerCode: Math.max(numberOr1(f.uses) || 1, 1),
    expiresAt: endOfLocalDay(f.validUntil),
  };
}

export interface AccessCode {
  id: string;
  code: string;
  maxUses?: number | null;
  usesCount?: number | null;
  isActive?: boolean | null;
  expiresAt?: string | null;
}

const maxOf = (c: AccessCode) => c.maxUses ?? 1;
const hasUsesLeft = (c: AccessCode) => (c.usesCount ?? 0) < maxOf(c);

export function codeStatus(c: AccessCode, now: Date): string {
  if (c.isActive === false) return 'Switched off';
  if (c.expiresAt && new Date(c.expiresAt).getTime() < now.getTime()) return 'Expired';
  if (!hasUsesLeft(c)) return 'Used up';
  return 'Ready';
}

/** Codes not switched off with uses left, expired ones included. */
export const unusedCodes = (codes: readonly AccessCode[]) =>
  codes.filter((c) => c.isActive !== false && hasUsesLeft(c)).map((c) => c.code);

export const usedText = (c: AccessCode) => `${c.usesCount ?? 0} of ${maxOf(c)}`;
