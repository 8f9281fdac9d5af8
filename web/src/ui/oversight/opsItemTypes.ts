// An operations item and a cover plan as the server returns them, with their labels.
import type { OpsItemsClosedAnswer } from '@/sync/answers.generated';
import type { KitBadgeTone } from '../kit';

export type OpsItemStatus = 'OPEN' | 'IN_PROGRESS' | 'RESOLVED' | 'DISMISSED' | 'EXPIRED';

/** An item as the Control Room's documents read it (they all select the same fields). */
export type OpsItem = OpsItemsClosedAnswer['opsItems'][number];
export type EscalationStep = NonNullable<OpsItem['escalationPath'][number]>;
export type OpsItemEvent = NonNullable<OpsItem['history'][number]>;

/** The steps of an item's path; the stored list may hold an empty slot, which shows nothing. */
export const stepsOf = (item: Pick<OpsItem, 'escalationPath'>): EscalationStep[] =>
  item.escalationPath.filter((s): s is EscalationStep => !!s);

/** The events of an item's history, without empty slots. */
export const eventsOf = (item: Pick<OpsItem, 'history'>): OpsItemEvent[] =>
  item.history.filter((e): e is OpsItemEvent => !!e);

export const OPS_ITEM_STATUS_LABELS: Readonly<Record<OpsItemStatus, string>> &
  Readonly<Record<string, string | undefined>> = {
  OPEN: 'Not started',
  IN_PROGRESS: 'In progress',
  RESOLVED: 'Fixed',
  DISMISSED: 'Closed unfixed',
  EXPIRED: 'Not done in time',
};

export const OPS_ITEM_EVENT_LABELS: Readonly<Record<string, string>> = {
  OPENED: 'Opened',
  REOPENED: 'Reopened',
  RESOLVED: 'Fixed',
  EXPIRED: 'Not done in time',
  DISMISSED: 'Closed unfixed',
  ESCALATED: 'Passed on',
  OVERDUE: 'Overdue',
  OWNER: 'Owner changed',
  DEADLINE: 'Deadline changed',
  STARTED: 'Status',
  NOTE: 'Note',
  COVER: 'Cover arranged',
};

export const isOpenItem = (item: Pick<OpsItem, 'status'>) =>
  item.status === 'OPEN' || item.status === 'IN_PROGRESS';

/**
 * The check's words on what it found, shown only while the item is open: they speak of the
 * state it found ("It waits for your decision."), which is over once the item is closed.
 */
export const openDetail = (item: Pick<OpsItem, 'status' | 'detail'>) =>
  isOpenItem(item) && item.detail ? item.detail : null;

export function statusBadge(item: Pick<OpsItem, 'status' | 'overdue'>): {
  label: string;
  tone: KitBadgeTone;
} {
  const label = item.overdue
    ? 'Overdue'
    : ((item.status ? OPS_ITEM_STATUS_LABELS[item.status] : undefined) ?? item.status ?? '');
  let tone: KitBadgeTone = 'muted';
  if (item.status === 'RESOLVED') tone = 'ok';
  else if (item.status === 'EXPIRED' || item.overdue) tone = 'bad';
  else if (item.status === 'IN_PROGRESS') tone = 'warn';
  return { label, tone };
}

/**
 * The badge of an item passed on: the last step reached above the owner. Level 2 is the
 * administrator, who reads it as passed to them.
 */
export function escalationBadge(
  item: Pick<OpsItem, 'status' | 'escalationLevel' | 'escalationPath'>,
): string | null {
  if (!isOpenItem(item) || !(item.escalationLevel > 0)) return null;
  const step = [...stepsOf(item)].reverse().find((s) => s.reached && (s.level ?? 0) > 0);
  if (!step) return null;
  if (step.level === 2) return 'Escalated to you';
  return step.label ? `Passed to ${step.label.toLowerCase()}` : 'Passed to the next person';
}

const MINUTE = 60_000;
export const SOON_MS = 7_200_000;

/** "now", "in 10 min", "3 h ago", "in 2 days". */
export function relativeTime(time: string | number | null | undefined, now: number): string {
  const at = typeof time === 'number' ? time : Date.parse(time ?? '');
  if (!Number.isFinite(at)) return '';
  const d = at - now;
  const m = Math.round(Math.abs(d) / MINUTE);
  if (m < 1) return 'now';
  let text: string;
  if (m < 60) text = `${m} min`;
  else if (m < 2880) text = `${Math.round(m / 60)} h`;
  else text = `${Math.round(m / 1440)} days`;
  return d > 0 ? `in ${text}` : `${text} ago`;
}

/** Due within two hours and not overdue yet. */
export function isSoon(item: Pick<OpsItem, 'overdue' | 'dueAt' | 'status'>, now: number): boolean {
  if (!isOpenItem(item) || item.overdue) return false;
  const due = Date.parse(item.dueAt ?? '');
  return Number.isFinite(due) && due - now < SOON_MS;
}

/** An item's target kind → the administrator's page for it. */
const ADMIN_ROUTES: Readonly<Record<string, string | ((id: string | null) => string)>> = {
  CLASS_ATTENDANCE: (id) => (id ? `/admin/classes/${id}/attendance` : '/admin/attendance/students'),
  ACCOUNTABILITY: '/admin/staff/accountability',
  EXCUSES: '/admin/staff/accountability',
  PHONES: '/admin/staff/accountability',
  STAFF_ATTENDANCE: '/admin/attendance/staff',
  DUTIES: '/admin/staff/duties',
  REPORTS_WEEKLY: '/admin/reports/weekly',
  REPORTS_MIDTERM: '/admin/reports/midterm',
  REPORTS_TERMINAL: '/admin/reports/terminal',
  DISCIPLINE: (id) =>
    id ? `/admin/students/${id}/reports/disciplinary` : '/admin/reports/disciplinary',
  MAINTENANCE: '/admin/assets/maintenance',
  SUPPORT: '/admin/support',
  TRANSPORT: (id) => (id ? `/admin/assets/transport/${id}` : '/admin/assets/transport'),
  STAFF_PENDING: '/admin/staff/teachers/pending',
  STAFF_PENDING_NON_TEACHING: '/admin/staff/non-teaching-staff/pending',
  PARENTS: '/admin/students/parents',
  PARENT_LINKS: '/admin/students/parents',
  TIMETABLES: '/admin/timetables',
  GRADE_DELETIONS: '/admin/questions/grade-deletion-requests',
  GRADE_CHANGES: '/admin/questions/grade-modification-requests',
  QUESTIONS: (id) => (id ? `/admin/questions/${id}` : '/admin/questions'),
  SCHEME_REVIEW: '/admin/curriculum/scheme-of-work-review',
  PRIZES: '/admin/engagement/prizes',
  WEBSITE_INBOX: '/admin/website/inbox',
  FLAGGED_QUESTIONS: '/admin/questions/flagged-questions',
  LESSON_NOTES: '/admin/curriculum/lesson-notes',
  SCHEME_CONFLICTS: '/admin/curriculum/scheme-of-work-conflicts',
  AVAILABILITY_CONFLICTS: '/admin/staff/teachers/availability-conflicts',
  CURRICULUM: '/admin/curriculum',
  CLUBS: '/admin/clubs',
  ALERT: '/admin/reports/alerts',
  QUALITY_ACTION: '/admin/curriculum/quality',
  HEALTH_ACTION: '/admin/reports/health',
  CONTINUITY_INCIDENT: (id) => (id ? `/admin/continuity/${id}` : '/admin/continuity'),
};

export function adminItemRoute(item: Pick<OpsItem, 'target'>): string | null {
  const kind = item.target?.kind ?? '';
  const route = ADMIN_ROUTES[kind];
  if (!route) return null;
  return typeof route === 'string' ? route : route(item.target?.id ?? null);
}

export type StaffRoot = '/teacher' | '/non-teaching-staff';

/** The page "Assigned to you" opens for an item; teacher-only pages give staff nothing. */
export function staffItemRoute(item: Pick<OpsItem, 'target'>, root: StaffRoot): string | null {
  const kind = item.target?.kind ?? '';
  const id = item.target?.id ?? null;
  const teacher = root === '/teacher';
  switch (kind) {
    case 'CLASS_ATTENDANCE':
      return teacher && id ? `/teacher/class/${id}/attendance` : null;
    case 'REPORTS_WEEKLY':
      return teacher && id ? `/teacher/class/${id}/weekly-reports` : null;
    case 'REPORTS_MIDTERM':
      return teacher && id ? `/teacher/class/${id}/midterm-reports` : null;
    case 'DISCIPLINE':
      return teacher && id ? `/teacher/students/${id}/reports/disciplinary` : null;
    case 'ACCOUNTABILITY':
      return teacher ? '/teacher/schedule' : null;
    case 'DUTIES':
      return `${root}/duties`;
    case 'QUALITY_ACTION':
      return teacher ? '/teacher/teaching-quality' : `${root}/admin/teaching-quality`;
    case 'HEALTH_ACTION':
      return `${root}/admin/health-report`;
    case 'CONTINUITY_INCIDENT':
      return id ? `${root}/admin/continuity/${id}` : `${root}/admin/continuity`;
    default:
      return null;
  }
}
