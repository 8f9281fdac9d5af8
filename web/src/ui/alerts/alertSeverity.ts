// The early-warning alerts' severities as every screen that shows an alert names them.
import type { KitBadgeTone } from '../kit';

export const ALERT_SEVERITY_LABELS: Readonly<
  Record<string, { label: string; tone: KitBadgeTone }>
> = {
  HIGH: { label: 'Serious', tone: 'bad' },
  MEDIUM: { label: 'Worth a look', tone: 'warn' },
  LOW: { label: 'For information', tone: 'muted' },
};

/** A severity without a label shows its code, muted. */
export function alertSeverity(severity: unknown): { label: string; tone: KitBadgeTone } {
  const code = String(severity ?? '');
  return ALERT_SEVERITY_LABELS[code] ?? { label: code, tone: 'muted' };
}
