// The disciplinary record's fixed choices and how they read on screen.
import type { KitBadgeTone } from '../kit/KitBadge';

export const CATEGORIES = [
  'CONDUCT',
  'ATTENDANCE',
  'ACADEMIC_INTEGRITY',
  'PROPERTY_DAMAGE',
  'BULLYING',
  'UNIFORM_APPEARANCE',
  'OTHER',
] as const;

/** The read-only panel's filter lists the categories in this order. */
export const FILTER_CATEGORIES = [
  'ATTENDANCE',
  'CONDUCT',
  'ACADEMIC_INTEGRITY',
  'PROPERTY_DAMAGE',
  'BULLYING',
  'UNIFORM_APPEARANCE',
  'OTHER',
] as const;

export const SEVERITIES = ['MINOR', 'MODERATE', 'MAJOR', 'SEVERE'] as const;
export const STATUSES = ['OPEN', 'RESOLVED', 'ESCALATED'] as const;

export type Severity = (typeof SEVERITIES)[number];

/** ACADEMIC_INTEGRITY → "Academic Integrity". */
export function disciplineLabel(value: unknown): string {
  if (typeof value !== 'string' || value === '') return '';
  return value
    .toLowerCase()
    .split('_')
    .filter(Boolean)
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1))
    .join(' ');
}

const PANEL_TONES: Record<string, KitBadgeTone> = {
  MINOR: 'muted',
  MODERATE: 'warn',
  MAJOR: 'bad',
  SEVERE: 'bad',
  OPEN: 'warn',
  ESCALATED: 'bad',
  RESOLVED: 'ok',
};

/** The chip colour of a severity or status in the read-only panel. */
export function panelTone(value: unknown): KitBadgeTone {
  return PANEL_TONES[String(value)] ?? 'muted';
}
