// How the "Who has seen it" panel reads the server's per-parent signals: the row filters, the
// badge of a parent and the line of channels and reminders under their name.
import { counted } from '@tvh/common/naming/counted';
import { formatDate } from '@tvh/common/dates/formatDate';
import type { KitBadgeTone } from '../kit/KitBadge';

export type ParentItemKind = 'TERMINAL_REPORT' | 'ANNOUNCEMENT';
export type RowFilter = 'ALL' | 'NOT_OPENED' | 'NOT_ACKNOWLEDGED' | 'NO_ROUTE';
export type FollowUpAudience = 'NOT_OPENED' | 'NOT_ACKNOWLEDGED';

export interface SignalChannel {
  channel?: string | null;
  status?: string | null;
  text?: string | null;
}

export interface SignalRow {
  parentId: string;
  parentName?: string | null;
  children?: string[] | null;
  classes?: string[] | null;
  channels?: SignalChannel[] | null;
  reached?: boolean | null;
  noRoute?: boolean | null;
  openedAt?: string | null;
  acknowledgedAt?: string | null;
  remindersSent?: number | null;
}

export const ROW_FILTERS: ReadonlyArray<readonly [RowFilter, string]> = [
  ['ALL', 'Every parent'],
  ['NOT_OPENED', 'Not opened'],
  ['NOT_ACKNOWLEDGED', 'Not acknowledged'],
  ['NO_ROUTE', 'App inbox only'],
];

export const FOLLOW_UP_AUDIENCES: ReadonlyArray<readonly [FollowUpAudience, string]> = [
  ['NOT_OPENED', "Parents who haven't opened it"],
  ['NOT_ACKNOWLEDGED', "Parents who haven't acknowledged it"],
];

export function filterSignalRows(rows: readonly SignalRow[], filter: RowFilter): SignalRow[] {
  switch (filter) {
    case 'NOT_OPENED':
      return rows.filter((r) => !r.openedAt);
    case 'NOT_ACKNOWLEDGED':
      return rows.filter((r) => !r.acknowledgedAt);
    case 'NO_ROUTE':
      return rows.filter((r) => !!r.noRoute);
    default:
      return [...rows];
  }
}

export function signalBadge(row: SignalRow): { tone: KitBadgeTone; text: string } {
  if (row.acknowledgedAt)
    return { tone: 'ok', text: `Acknowledged ${formatDate(row.acknowledgedAt)}` };
  if (row.openedAt) return { tone: 'info', text: `Opened ${formatDate(row.openedAt)}` };
  return { tone: 'warn', text: 'Not opened' };
}

/** "SMS delivered · 2 reminders sent": the channels, then the reminders when any went out. */
export function channelLine(row: SignalRow): string {
  const channels = (row.channels ?? [])
    .map((c) => c.text ?? '')
    .filter(Boolean)
    .join(' · ');
  const n = row.remindersSent ?? 0;
  const reminders = n > 0 ? ` · ${counted(n, 'reminder')} sent` : '';
  return `${channels}${reminders}`;
}

export const FOLLOW_UP_MIN = 5;
export const FOLLOW_UP_MAX = 1000;

/** A follow-up may go once its trimmed text has at least five characters. */
export const canSendFollowUp = (message: string) => message.trim().length >= FOLLOW_UP_MIN;
