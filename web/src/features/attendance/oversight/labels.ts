// The words and tones the attendance oversight pages give the server's codes.
import type { KitBadgeTone } from '@/ui/kit';

export const CHECK_IN_METHOD_LABELS: Readonly<Record<string, string>> = {
  GEOFENCE_DEVICE: 'On grounds, own phone',
  QR: 'Classroom code',
  CLASS_DEVICE_CODE: 'Classroom screen',
  SELF: 'Self-reported',
  ADMIN: 'Marked by admin',
  POST_QR: 'Post code',
};

export const STATUS_TONES: Readonly<Record<string, KitBadgeTone>> = {
  PRESENT: 'ok',
  EXCUSED: 'info',
  SCHEDULED: 'muted',
  CANCELLED: 'muted',
  MISSED: 'bad',
  ABSENT: 'bad',
  DISPUTED: 'bad',
  COMPLETED: 'ok',
  IN_PROGRESS: 'warn',
};

/** "IN_PROGRESS" → "In progress"; a scheduled lesson reads "Upcoming". */
export function statusText(status: unknown): string {
  const value = String(status ?? '');
  if (value === 'SCHEDULED') return 'Upcoming';
  return value.charAt(0) + value.slice(1).toLowerCase().replace(/_/g, ' ');
}

export const SMS_KIND_LABELS: Readonly<Record<string, string>> = {
  ABSENCE: 'Absent',
  CONSECUTIVE_ABSENCE: 'Absent several days',
  ARRIVED_AFTER_ABSENCE: 'Arrived after absence text',
};

export const SMS_RESULTS: Readonly<Record<string, readonly [string, KitBadgeTone]>> = {
  SENT: ['Sent', 'ok'],
  FAILED: ['Failed', 'bad'],
  PENDING: ['Sending', 'muted'],
};

export const labelOf = (labels: Readonly<Record<string, string>>, value: unknown) =>
  labels[String(value)] ?? String(value ?? '');
