// How a lesson and a person read on the accountability pages, and which need a look.
import { displayName } from '@tvh/common/naming/personName';
import type { Duty, Lesson, Person } from './accountabilityTypes';

export function lessonLabel(l: Lesson): string {
  const what = l.subject?.name || l.event || 'Lesson';
  const cls = l.classSection
    ? [l.classSection.class?.name, l.classSection.section].filter(Boolean).join(' ')
    : '';
  return cls ? `${what} · ${cls}` : what;
}

export const personName = (p: Person | null | undefined) =>
  p ? displayName({ firstName: p.firstName, lastName: p.lastName }) : '';

const ATTENTION = new Set(['MISSED', 'ABSENT', 'DISPUTED']);

export function lessonNeedsAttention(l: Lesson): boolean {
  return (
    ATTENTION.has(l.status ?? '') ||
    l.late === true ||
    (l.evidence?.methods ?? []).includes('SELF') ||
    (l.checkInAttempts ?? []).length > 0
  );
}

export const dutyNeedsAttention = (d: Duty) => d.status === 'MISSED' || d.late === true;

/** Rate badge tone: ok from 90, warn from 75, bad below. */
export function rateTone(rate: number): 'ok' | 'warn' | 'bad' {
  if (rate >= 90) return 'ok';
  if (rate >= 75) return 'warn';
  return 'bad';
}
