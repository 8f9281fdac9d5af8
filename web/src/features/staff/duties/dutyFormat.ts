// How duties read: types, statuses, proof rules, granted permissions and dates.
import { DUTY_PERMISSION_OPTIONS } from '@tvh/common/config/dutyPermissions';

export const DUTY_TYPES = [
  'SUPERVISION',
  'EVENT',
  'INSPECTION',
  'ADMINISTRATIVE',
  'SECURITY',
  'MAINTENANCE',
  'GENERAL',
] as const;

/** "SUPERVISION" → "Supervision". */
export const capitalOnly = (key: string) =>
  key.charAt(0).toUpperCase() + key.slice(1).toLowerCase();

const STATUS_LABELS: Record<string, string> = {
  SCHEDULED: 'Scheduled',
  IN_PROGRESS: 'In Progress',
  COMPLETED: 'Completed',
  MISSED: 'Missed',
  CANCELLED: 'Cancelled',
};

export function dutyStatusLabel(status: unknown): string {
  if (status === null || status === undefined || status === '') return STATUS_LABELS.SCHEDULED;
  return STATUS_LABELS[String(status)] ?? String(status);
}

export const isOpenDuty = (status: unknown) =>
  !status || status === 'SCHEDULED' || status === 'IN_PROGRESS';

export interface DutyProof {
  location?: boolean | null;
  postCode?: boolean | null;
  photo?: boolean | null;
  supervisorSignOff?: boolean | null;
}

export type ProofKey = keyof DutyProof;

export const DUTY_PROOF_OPTIONS: ReadonlyArray<{ key: ProofKey; label: string; hint: string }> = [
  {
    key: 'location',
    label: 'On the school grounds, from their own phone',
    hint: 'Start and finish must be checked on the grounds.',
  },
  {
    key: 'postCode',
    label: 'Scan the code at the post',
    hint: "Print the post's code and put it up there.",
  },
  { key: 'photo', label: 'A photo taken in the app', hint: 'At least one, during the duty.' },
  {
    key: 'supervisorSignOff',
    label: 'Supervisor confirms it',
    hint: 'Shows as reported until the supervisor confirms.',
  },
];

const PROOF_WORDS: Record<ProofKey, string> = {
  location: 'on grounds',
  postCode: 'post code',
  photo: 'photo',
  supervisorSignOff: 'sign-off',
};

export function proofSummary(proof: DutyProof | null | undefined): string {
  const ticked = DUTY_PROOF_OPTIONS.filter((o) => proof?.[o.key] === true).map(
    (o) => PROOF_WORDS[o.key],
  );
  return ticked.length ? ticked.join(' · ') : 'Self-reported';
}

const PERMISSION_LABELS = new Map(DUTY_PERMISSION_OPTIONS.map((o) => [o.key, o.label]));

/** "Can: Scan ID cards at the gate, Legacy_key"; "" without permissions. */
export function permissionsLine(keys: readonly string[] | null | undefined): string {
  if (!keys?.length) return '';
  return `Can: ${keys.map((k) => PERMISSION_LABELS.get(k) ?? capitalOnly(k)).join(', ')}`;
}

const DAY = new Intl.DateTimeFormat('en-GB', {
  weekday: 'short',
  day: 'numeric',
  month: 'short',
  timeZone: 'UTC',
});

/** "Mon 4 May", read on the UTC day the duty is stored under; "—" without one. */
export function dutyDayText(date: unknown): string {
  if (typeof date !== 'string' || !date) return '—';
  const at = new Date(date);
  return Number.isNaN(at.getTime()) ? '—' : DAY.format(at);
}

const TIME = new Intl.DateTimeFormat(undefined, { hour: '2-digit', minute: '2-digit' });

/** The local time of a timestamp; "—" without one. */
export function localTime(value: unknown): string {
  if (typeof value !== 'string' || !value) return '—';
  const at = new Date(value);
  return Number.isNaN(at.getTime()) ? '—' : TIME.format(at);
}

export const WEEKDAY_SHORT: ReadonlyArray<readonly [string, string]> = [
  ['MONDAY', 'Mon'],
  ['TUESDAY', 'Tue'],
  ['WEDNESDAY', 'Wed'],
  ['THURSDAY', 'Thu'],
  ['FRIDAY', 'Fri'],
];
