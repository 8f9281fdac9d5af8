// The parent messaging card's model: the configuration as the server answers it, the form the
// administrator edits, and the words and colours of the statuses the server reports.
import type { KitBadgeTone } from '../../ui/kit/KitBadge';

export type AlertChannel = 'SMS' | 'WHATSAPP' | 'WHATSAPP_THEN_SMS';
export type SenderMode = 'NONE' | 'TARVEN_MANAGED' | 'SCHOOL_OWNED';

export interface OwnNumber {
  status: string | null;
  phoneNumberId: string | null;
  wabaId: string | null;
  displayPhoneNumber: string | null;
  verifiedBusinessName: string | null;
  lastError: string | null;
  hasAppSecret: boolean;
  webhookVerifyToken: string | null;
}

export interface MessageTemplate {
  key: string;
  label: string;
  text: string;
  status: string;
  error: string | null;
}

export interface MessagingOverview {
  channel: AlertChannel;
  senderMode: SenderMode;
  status: string | null;
  displayPhoneNumber: string | null;
  verifiedBusinessName: string | null;
  lastError: string | null;
  reportPublished: boolean;
  announcements: boolean;
  managedAvailable: boolean;
  ownNumber: OwnNumber | null;
  templates: MessageTemplate[];
}

export interface MessageLogEntry {
  id: string;
  eventType: string;
  to: string;
  studentName: string | null;
  status: string;
  error: string | null;
  createdAt: string;
}

export interface MessagingForm {
  channel: AlertChannel;
  senderMode: SenderMode;
  reportPublished: boolean;
  announcements: boolean;
}

export interface ConnectDetails {
  phoneNumberId: string;
  wabaId: string;
  accessToken: string;
  appSecret: string;
}

export const EMPTY_CONNECT_DETAILS: ConnectDetails = {
  phoneNumberId: '',
  wabaId: '',
  accessToken: '',
  appSecret: '',
};

export const WEBHOOK_PATH = '/webhooks/whatsapp';
export const MESSAGE_LOG_SIZE = 20;

export function formFrom(overview: MessagingOverview): MessagingForm {
  return {
    channel: overview.channel,
    senderMode: overview.senderMode,
    reportPublished: overview.reportPublished,
    announcements: overview.announcements,
  };
}

export function formChanged(form: MessagingForm, overview: MessagingOverview): boolean {
  const stored = formFrom(overview);
  return (Object.keys(stored) as (keyof MessagingForm)[]).some((k) => stored[k] !== form[k]);
}

/** Alerts on WhatsApp with no number to send them from would never reach a parent. */
export function whatsAppWithoutSender(form: MessagingForm): boolean {
  return form.channel !== 'SMS' && form.senderMode === 'NONE';
}

/** Choosing no WhatsApp number also takes the alerts back to SMS. */
export function chooseSender(form: MessagingForm, senderMode: SenderMode): MessagingForm {
  return senderMode === 'NONE' ? { ...form, senderMode, channel: 'SMS' } : { ...form, senderMode };
}

export function canConnect(details: ConnectDetails): boolean {
  return [details.phoneNumberId, details.wabaId, details.accessToken].every((v) => v.trim() !== '');
}

/** What the connect call sends: trimmed, and no app secret as null rather than "". */
export function connectInput(details: ConnectDetails) {
  const appSecret = details.appSecret.trim();
  return {
    phoneNumberId: details.phoneNumberId.trim(),
    wabaId: details.wabaId.trim(),
    accessToken: details.accessToken.trim(),
    appSecret: appSecret === '' ? null : appSecret,
  };
}

export function unapprovedCount(templates: readonly MessageTemplate[]): number {
  return templates.filter((t) => t.status !== 'APPROVED').length;
}

const STATUS_WORDS: Record<string, string> = {
  QUEUED: 'Waiting',
  SENT: 'Sent',
  DELIVERED: 'Delivered',
  READ: 'Read',
  FAILED: 'Failed',
  APPROVED: 'Approved',
  PENDING: 'Waiting for Meta',
  REJECTED: 'Rejected by Meta',
  PAUSED: 'Paused by Meta',
  DISABLED: 'Disabled by Meta',
  NOT_SUBMITTED: 'Not submitted',
};

const GREEN = ['APPROVED', 'DELIVERED', 'READ', 'SENT', 'CONNECTED'];
const RED = ['FAILED', 'REJECTED', 'DISABLED', 'ERROR'];
const AMBER = ['PENDING', 'QUEUED', 'PAUSED'];

/** A status as its chip reads: known ones in words, any other as the server wrote it. */
export function statusChip(status: string): { text: string; tone: KitBadgeTone } {
  const tone: KitBadgeTone = GREEN.includes(status)
    ? 'ok'
    : RED.includes(status)
      ? 'bad'
      : AMBER.includes(status)
        ? 'warn'
        : 'muted';
  return { text: STATUS_WORDS[status] ?? status, tone };
}

const EVENT_LABELS: Record<string, string> = {
  ABSENCE: 'Absence',
  CONSECUTIVE_ABSENCE: 'Absent several days',
  ARRIVED_AFTER_ABSENCE: 'Arrived after absence',
  REPORT_PUBLISHED: 'Report card ready',
  ANNOUNCEMENT: 'Announcement',
  TEST: 'Test',
};

export function messageLabel(entry: Pick<MessageLogEntry, 'eventType' | 'studentName'>): string {
  const label = EVENT_LABELS[entry.eventType] ?? entry.eventType;
  return entry.studentName ? `${label} · ${entry.studentName}` : label;
}

export function numberShown(to: string): string {
  return to.startsWith('+') ? to : `+${to}`;
}

/** The number the school sends from, as the card names it. */
export function senderLine(overview: MessagingOverview): string {
  const own = overview.senderMode === 'SCHOOL_OWNED' ? overview.ownNumber : null;
  const number =
    overview.displayPhoneNumber ||
    own?.displayPhoneNumber ||
    own?.phoneNumberId ||
    (overview.senderMode === 'TARVEN_MANAGED' ? "TVH's number" : "your school's number");
  return `Sending from ${number}`;
}

export function ownNumberTitle(own: OwnNumber): string {
  const number = own.displayPhoneNumber || own.phoneNumberId || '';
  return own.verifiedBusinessName ? `${number} · ${own.verifiedBusinessName}` : number;
}
