// The colour of each attendance status: the register's buttons and words, its figures and every
// attendance chart read this one table, so a status looks the same wherever it is shown.

export const ATTENDANCE_STATUS_COLOURS: Readonly<Record<string, string>> = {
  PRESENT: '#059669',
  LATE: '#D97706',
  ABSENT: '#DC2626',
  EXCUSED: '#64748B',
  SUSPENDED: '#7C3AED',
  NOT_MARKED: '#CBD5E1',
};

/** The colour of a status the table does not know. */
export const OTHER_STATUS_COLOUR = '#64748B';

// Charts and figures name the statuses in words ("Not marked", "Present").
const STATUS_OF_WORD: Readonly<Record<string, string>> = {
  present: 'PRESENT',
  late: 'LATE',
  absent: 'ABSENT',
  excused: 'EXCUSED',
  suspended: 'SUSPENDED',
  'not marked': 'NOT_MARKED',
  unmarked: 'NOT_MARKED',
};

/** The colour of a status given as its code ("NOT_MARKED") or its words ("Not marked"). */
export function knownStatusColour(status: unknown): string | undefined {
  const text = typeof status === 'string' ? status.trim() : '';
  const code = STATUS_OF_WORD[text.toLowerCase()] ?? text.toUpperCase();
  return ATTENDANCE_STATUS_COLOURS[code];
}

export const attendanceStatusColour = (status: unknown): string =>
  knownStatusColour(status) ?? OTHER_STATUS_COLOUR;

/** Chart slices named by status take the status's colour; others keep the chart's palette. */
export function withStatusColours<T extends { name: string }>(
  slices: readonly T[],
): Array<T & { colour?: string }> {
  return slices.map((slice) => {
    const colour = knownStatusColour(slice.name);
    return colour ? { ...slice, colour } : slice;
  });
}
