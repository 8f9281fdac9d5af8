// A reviewed timetable as the review list shows it: its label, pills and the week.
import { classNameOf } from '@tvh/common/naming/classNameOf';
import type { ConstraintChange } from '../builder/useClassTimetable';

type Plain = Record<string, unknown>;

export interface ReviewedTimetable {
  id: string;
  status?: string | null;
  syncStatus?: string | null;
  version?: number | null;
  updatedAt?: string | null;
  basedOn?: { id: string; category?: string | null; version?: number | null } | null;
  pendingConstraintChanges?: {
    hasChanges?: boolean | null;
    category?: string | null;
    constraint?: string | null;
    changes?: ConstraintChange[] | null;
  } | null;
  class?: {
    id: string;
    section?: string | null;
    class?: { name?: string | null; class?: number | null; status?: string | null } | null;
    classTeacher?: { id: string; firstName?: string | null; lastName?: string | null } | null;
  } | null;
  constraints?: Plain[] | null;
  facilityBookingChanges?: Array<{
    id: string;
    facility?: { name?: string | null } | null;
    fixedBookings?: unknown[] | null;
  }> | null;
  teacherScheduleChanges?: Array<{
    id: string;
    teacher?: { firstName?: string | null; lastName?: string | null } | null;
    fixedSchedules?: unknown[] | null;
  }> | null;
}

/** "JSS 1 — A", with " (graduated)" for a retired class. */
export function timetableLabel(t: ReviewedTimetable, classNames: readonly string[]): string {
  const level = t.class?.class?.class;
  const byLevel =
    typeof level === 'number' && level >= 0 && level < classNames.length
      ? classNameOf(level, classNames)
      : null;
  const name = byLevel ?? t.class?.class?.name ?? 'Unknown class';
  const section = t.class?.section ? ` — ${t.class.section}` : '';
  const retired = t.class?.class?.status === 'RETIRED' ? ' (graduated)' : '';
  return `${name}${section}${retired}`;
}

export const statusLabel = (status: string | null | undefined) =>
  status === 'APPROVED' ? 'Approved' : status === 'DISAPPROVED' ? 'Disapproved' : 'Pending';

export const syncLabel = (sync: string | null | undefined) =>
  sync === 'ADMIN_UPDATED' ? 'Period changes waiting' : sync === 'CONFLICT' ? 'Conflict' : 'Synced';
