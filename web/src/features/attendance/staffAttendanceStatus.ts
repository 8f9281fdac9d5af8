// The statuses of a staff attendance day, with the words and colours the screens give them.
import type { KitBadgeTone } from '../../ui/kit';

export const STAFF_STATUS_LABELS: ReadonlyArray<readonly [string, string]> = [
  ['PRESENT', 'Present'],
  ['ABSENT', 'Absent'],
  ['LATE', 'Late'],
  ['EXCUSED', 'Excused'],
  ['ON_LEAVE', 'On Leave'],
  ['NOT_MARKED', 'Not Marked'],
];

const LABELS = new Map(STAFF_STATUS_LABELS);

/** The status as a known key: anything else is shown as not marked. */
export function knownStatus(status: unknown): string {
  const key = typeof status === 'string' ? status.toUpperCase() : '';
  return LABELS.has(key) ? key : 'NOT_MARKED';
}

export function staffStatusLabel(status: unknown): string {
  return LABELS.get(knownStatus(status)) ?? 'Not Marked';
}

export type StatusTone = 'present' | 'absent' | 'late' | 'excused' | 'leave' | 'unmarked';

const TONES: Record<string, StatusTone> = {
  PRESENT: 'present',
  ABSENT: 'absent',
  LATE: 'late',
  EXCUSED: 'excused',
  ON_LEAVE: 'leave',
  NOT_MARKED: 'unmarked',
};

export const statusTone = (status: unknown): StatusTone => TONES[knownStatus(status)];

/** The register's chip colours: present green, absent red, excused teal, on leave amber. */
export function registerBadgeTone(status: unknown): KitBadgeTone {
  switch (knownStatus(status)) {
    case 'PRESENT':
      return 'ok';
    case 'ABSENT':
      return 'bad';
    case 'EXCUSED':
      return 'info';
    case 'ON_LEAVE':
      return 'warn';
    default:
      return 'muted';
  }
}

/** "ON_LEAVE" → "On Leave": the status words, each capitalised. */
export function statusWords(status: string): string {
  return status
    .split('_')
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1).toLowerCase())
    .join(' ');
}
