// Support requests as the support screen shows and sends them.
import type { KitBadgeTone } from '@/ui/kit';
import type { PickedPerson } from '@/ui/kit';
import type { SupportRequestsAnswer } from '@/sync/answers.generated';

export const REQUEST_CATEGORIES = [
  'REPAIRS',
  'SUPPLIES',
  'IT',
  'CLEANING',
  'ERRAND',
  'EVENT_SETUP',
  'OTHER',
] as const;
export const REQUEST_PRIORITIES = ['LOW', 'NORMAL', 'HIGH', 'URGENT'] as const;
export const REQUEST_STATUSES = ['OPEN', 'IN_PROGRESS', 'DONE', 'CANCELLED'] as const;

/** The tabs, each with the status it asks the server for; All asks for none. */
export const REQUEST_TABS = [
  ['ALL', 'All'],
  ['OPEN', 'Open'],
  ['IN_PROGRESS', 'In progress'],
  ['DONE', 'Done'],
] as const;
export type RequestTab = (typeof REQUEST_TABS)[number][0];

export const statusOfTab = (tab: RequestTab) => (tab === 'ALL' ? undefined : tab);

export type SupportRequest = SupportRequestsAnswer['supportRequests'][number];

const STATUS_TONES: Record<string, KitBadgeTone> = {
  OPEN: 'warn',
  IN_PROGRESS: 'warn',
  DONE: 'ok',
  CANCELLED: 'muted',
};
const PRIORITY_TONES: Record<string, KitBadgeTone> = { HIGH: 'warn', URGENT: 'bad' };

export const requestStatusTone = (status: unknown) => STATUS_TONES[String(status)] ?? 'muted';
export const priorityTone = (priority: unknown) => PRIORITY_TONES[String(priority)] ?? 'muted';

/** The line under a request's title: its category, where, and for whom. */
export function requestSubline(r: SupportRequest, label: (v: unknown) => string): string {
  return [
    r.category ? label(r.category) : '',
    r.location ?? '',
    r.requestedFor ? `for ${r.requestedFor}` : '',
  ]
    .filter(Boolean)
    .join(' · ');
}

/** The row's status buttons: Start only while open, Done until it has ended. */
export const canStart = (r: SupportRequest) => r.status === 'OPEN';
export const canFinish = (r: SupportRequest) => r.status === 'OPEN' || r.status === 'IN_PROGRESS';

/** Whether a request has ended, so the form asks how. */
export const hasEnded = (status: string) => status === 'DONE' || status === 'CANCELLED';

export interface RequestDraft {
  title: string;
  category: string;
  priority: string;
  location: string;
  requestedFor: string;
  description: string;
  assignedTo: PickedPerson | null;
  status: string;
  resolution: string;
}

export function draftOfRequest(r: SupportRequest | null): RequestDraft {
  return {
    title: r?.title ?? '',
    category: r?.category ?? 'OTHER',
    priority: r?.priority ?? 'NORMAL',
    location: r?.location ?? '',
    requestedFor: r?.requestedFor ?? '',
    description: r?.description ?? '',
    assignedTo: r?.assignedTo ?? null,
    status: r?.status ?? 'OPEN',
    resolution: r?.resolution ?? '',
  };
}

/** Every field is sent; the person it is given to goes as an id, or null for nobody. */
export function requestInput(d: RequestDraft) {
  return {
    title: d.title.trim(),
    category: d.category,
    priority: d.priority,
    location: d.location.trim(),
    requestedFor: d.requestedFor.trim(),
    description: d.description,
    assignedTo: d.assignedTo?.id ?? null,
    status: d.status,
    resolution: d.resolution.trim(),
  };
}
