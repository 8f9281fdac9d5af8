// What the "At a glance" panel shows of a set of figures: three groups of tiles, worded and
// toned the same way each time.
import { nounFor } from '@tvh/common/naming/counted';
import { formatCount, formatNaira, MISSING } from '../engine';
import type { HomeStats } from './homeStats';

export type HomeTone = '' | 'Ok' | 'Warn' | 'Bad';

export interface HomeStatTileSpec {
  label: string;
  value: string;
  sub?: string;
  tone: HomeTone;
  /** 0–100 when the tile draws a bar. */
  bar?: number;
  to?: string;
}

export interface HomeStatGroup {
  title: string;
  note?: string;
  tiles: HomeStatTileSpec[];
}

/** "Ok" from `good`, "Warn" from `fair`, "Bad" below; no tone without a value. */
export function toneOf(value: number | null | undefined, good = 90, fair = 75): HomeTone {
  if (value === null || value === undefined || !Number.isFinite(value)) return '';
  if (value >= good) return 'Ok';
  if (value >= fair) return 'Warn';
  return 'Bad';
}

export const wholePercent = (rate: number | null) =>
  rate === null ? MISSING : `${Math.round(rate)}%`;

const plural = (n: number, word: string) => `${formatCount(n)} ${nounFor(n, word)}`;

const warnAbove0 = (n: number): HomeTone => (n > 0 ? 'Warn' : '');

/** "Wednesday 16 December", read at noon so no zone moves the day. */
export function dayLine(today: string): string {
  return new Date(`${today}T12:00:00`).toLocaleDateString('en-GB', {
    weekday: 'long',
    day: 'numeric',
    month: 'long',
  });
}

function studentSub({ students }: HomeStats): string {
  if (students.marked <= 0) return 'No register taken yet today';
  let sub = `${formatCount(students.present)} present of ${formatCount(students.marked)} marked`;
  if (students.late > 0) sub += ` · ${formatCount(students.late)} late`;
  return `${sub} · ${formatCount(students.enrolled)} on roll`;
}

function staffSub({ staff }: HomeStats): string {
  if (staff.marked <= 0) return 'No staff sign-ins yet today';
  let sub = `${formatCount(staff.present)} in of ${formatCount(staff.marked)} signed`;
  if (staff.late > 0) sub += ` · ${formatCount(staff.late)} late`;
  return `${sub} · ${formatCount(staff.total)} staff`;
}

/**
 * "Second term": a term stored as "Second" gains the word, one stored as "second term" keeps
 * its own rather than reading "second term term".
 */
export function termLabel(name: string): string {
  return /\bterm$/i.test(name.trim()) ? name.trim() : `${name.trim()} term`;
}

export function homeStatGroups(stats: HomeStats, termName: string | null): HomeStatGroup[] {
  const { students, staff, fees } = stats;
  return [
    {
      title: 'Today',
      tiles: [
        {
          label: 'Student attendance',
          value: wholePercent(students.rate),
          sub: studentSub(stats),
          tone: toneOf(students.rate),
          bar: students.rate ?? 0,
          to: '/admin/attendance/students',
        },
        {
          label: 'Staff attendance',
          value: wholePercent(staff.rate),
          sub: staffSub(stats),
          tone: toneOf(staff.rate),
          bar: staff.rate ?? 0,
          to: '/admin/attendance/staff',
        },
        {
          label: 'Events this week',
          value: formatCount(stats.eventsThisWeek),
          sub: 'Today and the next 7 days',
          tone: '',
          to: '/admin/events',
        },
      ],
    },
    {
      title: 'Fees',
      note: termName ? termLabel(termName) : 'No current term set',
      tiles: [
        {
          label: 'Collected this term',
          value: formatNaira(fees.collectedTerm),
          sub: plural(fees.paymentsTerm, 'payment'),
          tone: '',
          to: '/admin/finance?tab=payments',
        },
        {
          label: 'Collected today',
          value: formatNaira(fees.collectedToday),
          sub: plural(fees.paymentsToday, 'payment'),
          tone: '',
          to: '/admin/finance?tab=payments',
        },
        {
          label: 'Outstanding fees',
          value: formatNaira(fees.outstanding),
          sub: `${plural(fees.owing, 'student')} owing · all terms`,
          tone: warnAbove0(fees.outstanding),
          to: '/admin/finance?tab=fees',
        },
        {
          label: 'Collection rate',
          value: wholePercent(fees.collectionRate),
          sub:
            fees.billedTerm > 0
              ? `of ${formatNaira(fees.billedTerm)} billed this term`
              : 'Nothing billed this term',
          tone: toneOf(fees.collectionRate, 80, 50),
          bar: fees.collectionRate ?? 0,
          to: '/admin/finance?tab=invoices',
        },
      ],
    },
    {
      title: 'School',
      tiles: [
        {
          label: 'Students',
          value: formatCount(students.enrolled),
          sub: 'Current, on roll',
          tone: '',
          to: '/admin/students',
        },
        {
          label: 'Staff',
          value: formatCount(staff.total),
          sub: `${formatCount(staff.teachers)} teaching · ${formatCount(staff.nonTeaching)} non-teaching`,
          tone: '',
          to: '/admin/staff/teachers',
        },
        {
          label: 'Awaiting approval',
          value: formatCount(staff.pending),
          sub: 'Staff sign-ups',
          tone: warnAbove0(staff.pending),
          to: '/admin/staff/teachers/pending',
        },
        {
          label: 'Open discipline cases',
          value: formatCount(stats.openDiscipline),
          tone: warnAbove0(stats.openDiscipline),
          to: '/admin/reports/disciplinary',
        },
        {
          label: 'Overdue library books',
          value: formatCount(stats.overdueBooks),
          tone: stats.overdueBooks > 0 ? 'Bad' : '',
          to: '/admin/assets/library',
        },
        {
          label: 'Open repairs',
          value: formatCount(stats.openMaintenance),
          sub: 'Maintenance logs',
          tone: warnAbove0(stats.openMaintenance),
          to: '/admin/assets/maintenance',
        },
      ],
    },
  ];
}
