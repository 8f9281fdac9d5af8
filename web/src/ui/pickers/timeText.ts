// School times are stored as texts such as "8:00 AM": the hour without a leading zero, the
// two-digit minute, a space and AM or PM. The picker edits them as three parts.

export type TimePeriod = 'AM' | 'PM';

export interface TimeParts {
  /** "01"–"12", or "" when unknown. */
  hour: string;
  /** "00"–"59", or "". */
  minute: string;
  period: TimePeriod | '';
}

export type TimePart = keyof TimeParts;

export const EMPTY_TIME: TimeParts = { hour: '', minute: '', period: '' };

const STORED_TIME = /^\s*(\d{1,2}):(\d{2})\s*(am|pm)\s*$/i;

/** The parts of a stored time; text that does not read as one gives empty parts. */
export function parseTime(text: string | null | undefined): TimeParts {
  const match = STORED_TIME.exec(text ?? '');
  if (!match) return { ...EMPTY_TIME };
  const hour = Number(match[1]);
  const minute = Number(match[2]);
  if (hour < 1 || hour > 12 || minute > 59) return { ...EMPTY_TIME };
  return {
    hour: String(hour).padStart(2, '0'),
    minute: match[2],
    period: match[3].toUpperCase() as TimePeriod,
  };
}

/** The stored text of a time; all three parts are needed, else the text is empty. */
export function formatTime(parts: TimeParts): string {
  if (!parts.hour || !parts.minute || !parts.period) return '';
  return `${Number(parts.hour)}:${parts.minute} ${parts.period}`;
}
