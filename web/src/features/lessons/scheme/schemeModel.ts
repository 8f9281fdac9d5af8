// The scheme of work and its weeks as the teacher's page holds them, and the rules that decide
// what the page offers: which weeks may be edited, what a week's topic reads, the sign-off
// button, the progress line and the lock notice.
import { counted } from '@tvh/common/naming/counted';
import type { GetSchemeOfWorkAnswer } from '@/sync/answers.generated';

export interface TopicRef {
  id: string;
  title: string;
  objective?: string | null;
  status?: string | null;
}

export interface TopicRow {
  strand: string | null;
  topic: TopicRef | null;
}

export interface Person {
  id: string | null;
  firstName?: string | null;
  lastName?: string | null;
}

export interface SchemeWeek {
  id: string;
  schemeOfWorkId?: string | null;
  weekNumber: number;
  topics: TopicRow[];
  topic: TopicRef | null;
  objective: string | null;
  activities: string | null;
  resources: string[];
  status: string;
  syncStatus: string;
  lockedBy: Person | null;
  lockedAt: string | null;
  version: number;
}

/** A scheme as the server answers it, whole, to its teachers and the administrator. */
export type Scheme = NonNullable<GetSchemeOfWorkAnswer['schemeOfWork']>;
export type CoAuthor = Scheme['coAuthors'][number];
export type RevisionNote = Scheme['revisionNotes'][number];

export const SCHEME_STATUS_LABELS: Readonly<Record<string, string>> = {
  DRAFT: 'Draft',
  PENDING_ADMIN_APPROVAL: 'Awaiting Admin Approval',
  REVISION_REQUESTED: 'Revision Requested',
  APPROVED: 'Approved',
};

export const schemeStatusLabel = (status: string) => SCHEME_STATUS_LABELS[status] ?? status;

/** A lock older than this no longer says someone is editing. */
export const LOCK_FRESH_MS = 300_000;

const list = <T>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);

function parsed(value: unknown): unknown {
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value);
  } catch {
    return value;
  }
}

/** A stored week row as the page uses it, with the page's own lock laid over it. */
export function normaliseWeek(
  row: Record<string, unknown>,
  lock?: { lockedBy: Person | null; lockedAt: string | null },
): SchemeWeek {
  const topics = list<TopicRow>(parsed(row.topics)).map((r) => ({
    strand: r?.strand ?? null,
    topic: r?.topic ?? null,
  }));
  const lockedBy = (parsed(row.lockedBy) as Person | null) ?? null;
  return {
    id: String(row.id),
    schemeOfWorkId: (row.schemeOfWorkId as string | null) ?? null,
    weekNumber: Number(row.weekNumber),
    topics,
    topic: topics[0]?.topic ?? (row.topic as TopicRef | null) ?? null,
    objective: (row.objective as string | null) ?? null,
    activities: (row.activities as string | null) ?? null,
    resources: list<string>(parsed(row.resources)),
    status: (row.status as string | null) ?? 'EMPTY',
    syncStatus: (row.syncStatus as string | null) ?? 'SYNCED',
    lockedBy: lock ? lock.lockedBy : lockedBy,
    lockedAt: lock ? lock.lockedAt : ((row.lockedAt as string | null) ?? null),
    version: Number(row.version ?? 1) || 1,
  };
}

/** A week's topic text: its strand rows, else its single topic, else "No topic yet". */
export function weekTopicText(week: Pick<SchemeWeek, 'topics' | 'topic'>): string {
  const rows = week.topics.filter((r) => r.topic);
  if (rows.length)
    return rows
      .map((r) => (r.strand ? `${r.strand}: ${r.topic!.title}` : r.topic!.title))
      .join(' · ');
  return week.topic?.title ?? 'No topic yet';
}

export const isConflict = (week: Pick<SchemeWeek, 'syncStatus'>) => week.syncStatus === 'CONFLICT';

export const openRevisionNotes = (scheme: Scheme | null) =>
  (scheme?.revisionNotes ?? []).filter((n) => !n.resolved);

/** Whether the week opens for editing: a draft, or a week the administrator sent back. */
export function isWeekEditable(scheme: Scheme | null, week: SchemeWeek): boolean {
  if (!scheme || isConflict(week)) return false;
  if (scheme.status === 'DRAFT') return true;
  return (
    scheme.status === 'REVISION_REQUESTED' &&
    openRevisionNotes(scheme).some((n) => Number(n.week) === week.weekNumber)
  );
}

export function isWeekEmpty(week: SchemeWeek): boolean {
  return !week.topic && week.topics.length === 0 && (week.status || 'EMPTY') === 'EMPTY';
}

/** The notice of a colleague's fresh lock on the week as it stood when the editor opened. */
export function lockNotice(week: SchemeWeek, me: string | null, now: number): string | null {
  const holder = week.lockedBy;
  if (!holder || holder.id === me) return null;
  const at = Date.parse(week.lockedAt ?? '');
  if (!Number.isFinite(at) || now - at >= LOCK_FRESH_MS) return null;
  return `${holder.firstName ?? ''} ${holder.lastName ?? ''}`
    .trim()
    .concat(
      ' is currently editing this week. You can wait, or your save will be queued and may need admin to resolve a conflict afterwards.',
    );
}

export function lockLine(week: SchemeWeek): string | null {
  if (!week.lockedBy || isConflict(week)) return null;
  return `${week.lockedBy.firstName ?? ''} editing…`;
}

export function progressPercent(scheme: Pick<Scheme, 'completedWeeks' | 'totalWeeks'>): number {
  if (!scheme.totalWeeks) return 0;
  return Math.round((scheme.completedWeeks / scheme.totalWeeks) * 100);
}

export function progressText(scheme: Scheme, pending: number): string {
  const base = `${scheme.completedWeeks} of ${scheme.totalWeeks} weeks completed`;
  return pending > 0 ? `${base} · ${counted(pending, 'edit', 'edits')} waiting to sync` : base;
}

/** The signed-in teacher's sign-off, or null when they are not a co-author. */
export function mySignOff(scheme: Scheme | null, teacherId: string | null): boolean | null {
  const mine = scheme?.coAuthors.find((c) => c.teacher?.id === teacherId);
  return mine ? mine.signedOff : null;
}

export interface SignOffButton {
  label: string;
  disabled: boolean;
}

/** The sign-off button, or null when it is not shown. */
export function signOffButton(
  scheme: Scheme | null,
  teacherId: string | null,
  state: { online: boolean; signingOff: boolean },
): SignOffButton | null {
  const signedOff = mySignOff(scheme, teacherId);
  if (!scheme || signedOff === null) return null;
  if (scheme.status !== 'DRAFT' && scheme.status !== 'REVISION_REQUESTED') return null;
  const conflicts = scheme.openConflictCount;
  const label = signedOff
    ? 'Signed off — waiting on co-author'
    : state.signingOff
      ? 'Signing off…'
      : conflicts > 0
        ? `Resolve ${counted(conflicts, 'conflict')} first`
        : 'Mark as Ready';
  return {
    label,
    disabled: state.signingOff || signedOff || !state.online || conflicts > 0,
  };
}

export function revisionBannerTitle(notes: RevisionNote[]): string {
  return `Admin requested changes on ${counted(notes.length, 'week', 'weeks')}`;
}
