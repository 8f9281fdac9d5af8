// The words of the movement pages for the server's event and request codes.
import type { KitBadgeTone } from '@/ui/kit';
import { movementTime } from '../oversight/formats';
import type { MovementEntry, MovementRequest } from './movementTypes';

const EVENTS: Record<string, readonly [staff: string, admin: string, word: string]> = {
  ENTERED: ['Entered School', 'Entered', 'entry'],
  EXITED: ['Exited School', 'Exited', 'exit'],
  AUTO_SIGN_IN: ['Auto Signed In', 'Auto Signed In', 'sign-in'],
  EARLY_EXIT: ['Early Exit', 'Early Exit', 'early exit'],
  EXCUSE_RECORDED: ['Excuse Recorded', 'Excuse Recorded', 'excuse'],
};

export const staffEventLabel = (e: unknown) => EVENTS[String(e)]?.[0] ?? String(e ?? '');
export const adminEventLabel = (e: unknown) => EVENTS[String(e)]?.[1] ?? String(e ?? '');
export const eventWord = (e: unknown) => EVENTS[String(e)]?.[2] ?? 'movement';

const STATUSES: Record<string, readonly [string, KitBadgeTone]> = {
  PENDING: ['Waiting for approval', 'warn'],
  APPROVED: ['Approved', 'ok'],
  DECLINED: ['Declined', 'bad'],
  CANCELLED: ['Withdrawn', 'muted'],
};

export function requestStatus(status: string | null, own = false): readonly [string, KitBadgeTone] {
  if (own && status === 'PENDING') return ['Waiting', 'warn'];
  return (status && STATUSES[status]) || [status ?? '', 'muted'];
}

export const isTeacherType = (t: unknown) => t === 'Teacher' || t === 'TEACHER';

/** "Leave <when> – back <when>", or what a recorded movement asks approval for. */
export function requestSummary(r: MovementRequest, recordedPrefix: 'staff' | 'admin'): string {
  if (r.kind === 'PLANNED')
    return `Leave ${movementTime(r.leaveAt)}${r.returnBy ? ` – back ${movementTime(r.returnBy)}` : ''}`;
  const when = movementTime(r.movementAt ?? r.leaveAt);
  return recordedPrefix === 'staff'
    ? `Approval for a recorded ${eventWord(r.movementEvent)} (${when})`
    : `Recorded ${eventWord(r.movementEvent)}, ${when}`;
}

export const distanceText = (m: MovementEntry) =>
  typeof m.distance === 'number' ? ` · ${Math.round(m.distance)}m from school` : '';
