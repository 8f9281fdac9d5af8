// What the builder warns about in one slot: a teacher outside their available times or already
// teaching another class, a facility closed or booked. Online answers are current; offline
// ones come from the last synced availability and are marked so.
import {
  availabilityTeacherId,
  fixedLessons,
  windowsOf,
} from '@tvh/common/timeWindows/availabilityRecords';
import { periodAvailability, type AvailabilityWindow } from '@tvh/common/timeWindows/windows';
import { periodRange } from '@tvh/common/timeWindows/periods';
import { minutesFromText } from '@tvh/common/timeWindows/clockMinutes';
import { findPeriod, type GridDay } from './builderWeek';

type Plain = Record<string, unknown>;

export interface TeacherOption {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  restricted?: boolean | null;
  windows?: AvailabilityWindow[] | null;
}

export interface SubjectOption {
  id: string;
  name?: string | null;
  category?: string | null;
  teachers: TeacherOption[];
}

export interface FacilityBooking {
  day: string;
  period: number;
  start?: string | null;
  end?: string | null;
  classLabel?: string | null;
}

export interface FacilityOption {
  id: string;
  name?: string | null;
  location?: string | null;
  capacity?: number | null;
  restricted?: boolean | null;
  windows?: AvailabilityWindow[] | null;
  bookings?: FacilityBooking[] | null;
}

export interface Commitment {
  section: string | null;
  subject: string | null;
  stale: boolean;
}

export type TeacherWarning =
  | { kind: 'unavailable' }
  | ({ kind: 'committed' } & Commitment)
  | { kind: 'unverified' }
  | null;

export type FacilityWarning =
  | { kind: 'unverified' }
  | { kind: 'closed' }
  | { kind: 'booked'; classLabel: string | null }
  | null;

export const slotKey = (teacher: string, day: string, period: number) =>
  `${teacher}:${day}:${period}`;

/** A teacher's windows as the subject options give them, by teacher id. */
export function teacherLimits(subjects: readonly SubjectOption[]) {
  const map = new Map<string, TeacherOption>();
  for (const s of subjects) for (const t of s.teachers) if (t.restricted) map.set(t.id, t);
  return map;
}

export function teacherAvailable(
  limits: ReadonlyMap<string, TeacherOption>,
  grid: readonly GridDay[],
  teacher: string,
  day: string,
  period: number,
): boolean {
  const limit = limits.get(teacher);
  if (!limit) return true;
  const p = findPeriod(grid, day, period);
  const range = p ? periodRange(p) : null;
  return periodAvailability(windowsOf(limit.windows ?? []), day, range) === 'OPEN';
}

export interface CommitmentBook {
  map: ReadonlyMap<string, Commitment>;
  verified: boolean;
  asOf: string | null;
}

/** Commitments from the server's answer: current. */
export function liveCommitments(
  list: readonly Plain[],
  sectionName: (id: string | null) => string | null,
  nowIso: string,
): CommitmentBook {
  const map = new Map<string, Commitment>();
  for (const c of list) {
    const teacher = typeof c.teacher === 'string' ? c.teacher : '';
    if (!teacher) continue;
    const section = (c.classSection ?? null) as Plain | null;
    const subject = (c.subject ?? null) as Plain | null;
    map.set(slotKey(teacher, String(c.day), Number(c.period)), {
      section:
        (typeof section?.section === 'string' ? section.section : null) ??
        sectionName(typeof section?.id === 'string' ? section.id : null),
      subject: typeof subject?.name === 'string' ? subject.name : null,
      stale: false,
    });
  }
  return { map, verified: true, asOf: nowIso };
}

/**
 * Commitments from the local teacher availability records' fixed lessons, leaving out this
 * timetable's own: as of the last sync, so marked stale.
 */
export function storedCommitments(
  records: readonly Plain[],
  ownTimetable: string | null,
  sectionName: (id: string | null) => string | null,
  subjectName: (id: string | null) => string | null,
): CommitmentBook {
  const map = new Map<string, Commitment>();
  let asOf: string | null = null;
  for (const r of records) {
    const teacher = availabilityTeacherId(r);
    const updated = typeof r.updatedAt === 'string' ? r.updatedAt : null;
    if (updated && (!asOf || Date.parse(updated) > Date.parse(asOf))) asOf = updated;
    if (!teacher) continue;
    for (const lesson of fixedLessons(r)) {
      if (ownTimetable && lesson.timetable === ownTimetable) continue;
      map.set(slotKey(teacher, lesson.day, lesson.period), {
        section: sectionName(lesson.classId || null),
        subject: subjectName(lesson.subjectId || null),
        stale: true,
      });
    }
  }
  return { map, verified: false, asOf };
}

export function teacherWarning(
  available: boolean,
  book: CommitmentBook,
  teacher: string | null | undefined,
  day: string,
  period: number,
): TeacherWarning {
  if (!teacher) return null;
  if (!available) return { kind: 'unavailable' };
  const found = book.map.get(slotKey(teacher, day, period));
  if (found) return { kind: 'committed', ...found };
  return book.verified ? null : { kind: 'unverified' };
}

export function facilityWarning(
  options: readonly FacilityOption[],
  verified: boolean,
  grid: readonly GridDay[],
  facility: string | null | undefined,
  day: string,
  period: number,
): FacilityWarning {
  if (!facility) return null;
  const option = options.find((f) => f.id === facility);
  if (!option) return { kind: 'unverified' };
  const p = findPeriod(grid, day, period);
  const range = p ? periodRange(p) : null;
  if (
    option.restricted &&
    periodAvailability(windowsOf(option.windows ?? []), day, range) !== 'OPEN'
  )
    return { kind: 'closed' };
  for (const b of option.bookings ?? []) {
    if (b.day !== day) continue;
    const start = minutesFromText(b.start);
    const end = minutesFromText(b.end);
    const overlaps =
      range && start !== null && end !== null
        ? start < range.end && range.start < end
        : Number(b.period) === period;
    if (overlaps) return { kind: 'booked', classLabel: b.classLabel ?? null };
  }
  return verified ? null : { kind: 'unverified' };
}

/** "no synced availability data", "just synced", "synced 5m ago", "synced 3h ago", "synced 2d ago". */
export function syncedAge(asOf: string | null, now: Date): string {
  const at = asOf ? Date.parse(asOf) : NaN;
  if (Number.isNaN(at)) return 'no synced availability data';
  const minutes = Math.max(0, Math.floor((now.getTime() - at) / 60000));
  if (minutes < 2) return 'just synced';
  if (minutes < 60) return `synced ${minutes}m ago`;
  const hours = Math.round(minutes / 60);
  if (minutes < 24 * 60) return `synced ${hours}h ago`;
  return `synced ${Math.round(hours / 24)}d ago`;
}

export function freshnessLine(verified: boolean, asOf: string | null, now: Date): string {
  if (verified) return 'Availability checked live — warnings are current.';
  return `Offline — warnings use last-synced availability (${syncedAge(asOf, now)}). Facility bookings can't be verified offline. Real conflicts are caught at submission.`;
}

export function teacherWarningText(w: TeacherWarning): string | null {
  if (!w) return null;
  if (w.kind === 'unavailable')
    return "This teacher isn't available at this time. Pick another teacher or move the lesson: the timetable can't be submitted with it here.";
  if (w.kind === 'unverified')
    return "Offline — couldn't verify this teacher's availability. Conflicts will be caught at submission.";
  return `Already committed${w.section ? ` to ${w.section}` : ''}${w.subject ? ` (${w.subject})` : ''} for this slot${w.stale ? ' — from last sync' : ''}. You can still pick them, but approval will be blocked if the conflict is real.`;
}

export function facilityWarningText(w: FacilityWarning): string | null {
  if (!w) return null;
  if (w.kind === 'unverified')
    return "Couldn't check this facility's bookings just now. They are checked again when you submit.";
  if (w.kind === 'closed')
    return "This facility isn't open for lessons at this time. Pick another one; submission is blocked otherwise.";
  return `Facility already booked${w.classLabel ? ` by ${w.classLabel}` : ''} at this time. Pick another one; submission is blocked otherwise.`;
}
