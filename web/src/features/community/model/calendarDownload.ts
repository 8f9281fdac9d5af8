import { counted } from '@tvh/common/naming/counted';
import { monthsCovered } from './monthGrid';

// What the calendar download dialog says and allows for a chosen period and format.

export const MAX_CALENDAR_MONTHS = 24;

export type DownloadFormat = 'CALENDAR_PDF' | 'TABLE_PDF' | 'CSV';

export const DOWNLOAD_FORMATS: { value: DownloadFormat; label: string; hint: string }[] = [
  {
    value: 'CALENDAR_PDF',
    label: 'Calendar (PDF)',
    hint: 'A month to a page, laid out like this calendar.',
  },
  { value: 'TABLE_PDF', label: 'Table (PDF)', hint: 'One row per event, grouped by month.' },
  {
    value: 'CSV',
    label: 'Table (CSV, opens in Excel)',
    hint: 'Every detail, to sort or edit in a spreadsheet.',
  },
];

export interface Period {
  from: string;
  to: string;
  label: string;
}

export interface PeriodVerdict {
  message: string;
  /** The formats the period allows: a long period still downloads as a table. */
  allowed: DownloadFormat[];
}

/** The dialog's line and the allowed formats; a period too long for pages refuses only those. */
export function periodVerdict(period: Period | null, eventCount: number): PeriodVerdict {
  if (!period || !period.from || !period.to || period.to < period.from)
    return { message: 'Choose a start and end date.', allowed: [] };
  const months = monthsCovered(period.from, period.to);
  if (months > MAX_CALENDAR_MONTHS)
    return {
      message: `That's ${months} months. A calendar PDF can cover up to ${MAX_CALENDAR_MONTHS}; choose a shorter period or a table.`,
      allowed: ['TABLE_PDF', 'CSV'],
    };
  return {
    message: `${counted(eventCount, 'event')} in this period.`,
    allowed: ['CALENDAR_PDF', 'TABLE_PDF', 'CSV'],
  };
}

export function downloadFileName(period: Period, format: DownloadFormat): string {
  const base = `school-calendar_${period.from}_to_${period.to}`;
  if (format === 'CALENDAR_PDF') return `${base}_calendar.pdf`;
  if (format === 'TABLE_PDF') return `${base}_table.pdf`;
  return `${base}.csv`;
}
