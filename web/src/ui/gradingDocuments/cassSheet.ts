// The CASS score sheet of a class: what the PDF, the spreadsheet and the printed page all show.

export interface CassSheetInfo {
  school: string;
  subject: string;
  className: string;
  term: string;
  /** "<year>/<year + 1>". */
  session: string;
  teacher: string;
}

export interface CassSheetColumn {
  key: string;
  label: string;
}

export type CassSheetRow = Record<string, string | number>;

export interface CassSheet {
  info: CassSheetInfo;
  columns: CassSheetColumn[];
  rows: CassSheetRow[];
}

/** Keys of the columns every sheet has; the components' own columns are keyed by their ids. */
export const SHEET_KEYS = {
  sn: 'sn',
  name: 'name',
  studentId: 'studentId',
  total: 'total',
  comment: 'comment',
} as const;

const UNSAFE_IN_FILE_NAMES = /[\\/:*?"<>|]+/g;

/** "Scores <subject> <class> <term> <session>", safe as a file name on any system. */
export function cassSheetBaseName(info: Partial<CassSheetInfo>): string {
  return ['Scores', info.subject, info.className, info.term, info.session]
    .filter((part) => typeof part === 'string' && part.trim() !== '')
    .join(' ')
    .replace(UNSAFE_IN_FILE_NAMES, '-')
    .replace(/\s+/g, ' ')
    .trim();
}

/** The three heading lines: the school, "<subject> - <class>", then term, session and teacher. */
export function cassSheetHeadings(info: CassSheetInfo): [string, string, string] {
  const third = [
    info.term,
    info.session ? `${info.session} session` : '',
    info.teacher ? `Teacher: ${info.teacher}` : '',
  ]
    .filter(Boolean)
    .join('  |  ');
  return [info.school, `${info.subject || 'Subject'} - ${info.className || 'Class'}`, third];
}
