// The monthly health report's schedule as the settings card edits it.
import type { HealthReportSettings } from '../../ui/healthReport/useSchoolHealthReport';

export type { HealthReportSettings };

export interface HealthReportForm {
  enabled: boolean;
  dayOfMonth: string;
  time: string;
  includeStaffNames: boolean;
}

export const INVALID_SCHEDULE =
  'Day of month must be between 1 and 28; time must be in HH:MM format.';

const TIME = /^([01]\d|2[0-3]):[0-5]\d$/;

/** The school record's settings over the standard ones; missing parts keep the standard. */
export function healthReportForm(stored: unknown): HealthReportForm {
  const s = (stored && typeof stored === 'object' ? stored : {}) as Partial<HealthReportSettings>;
  return {
    enabled: typeof s.enabled === 'boolean' ? s.enabled : true,
    dayOfMonth: typeof s.dayOfMonth === 'number' ? String(s.dayOfMonth) : '1',
    time: typeof s.time === 'string' ? s.time : '08:00',
    includeStaffNames: s.includeStaffNames === true,
  };
}

/** The settings to send, or null while the day or the time is not valid. */
export function scheduleToSend(form: HealthReportForm): HealthReportSettings | null {
  const day = form.dayOfMonth.trim() === '' ? NaN : Number(form.dayOfMonth);
  if (!Number.isInteger(day) || day < 1 || day > 28 || !TIME.test(form.time)) return null;
  return {
    enabled: form.enabled,
    dayOfMonth: day,
    time: form.time,
    includeStaffNames: form.includeStaffNames,
  };
}
