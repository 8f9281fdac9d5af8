// The class register's working marks: one per student of the class, built from the day's
// stored records, changed by the status buttons, the times and the spoken roll call, and
// turned into the day's roll when saved.
import { isGateLocked } from '@tvh/common/attendance/attendanceSources';
import { isLateFlag, markStudent } from '@tvh/common/attendance/dayBreakdown';
import { atClockTime, clockHHMM } from '@tvh/common/dates/utcDays';

export type RegisterStatus = 'PRESENT' | 'LATE' | 'ABSENT' | 'EXCUSED' | 'NOT_MARKED' | string;

export const STATUS_BUTTONS: ReadonlyArray<readonly [RegisterStatus, string]> = [
  ['PRESENT', 'Present'],
  ['LATE', 'Late'],
  ['ABSENT', 'Absent'],
  ['EXCUSED', 'Excused'],
];

export const GATE_LOCK_TITLE = 'Scanned in at the gate. Only the admin can change this.';

export interface WorkingMark {
  studentId: string;
  recordId: string | null;
  status: RegisterStatus;
  late: boolean;
  timeIn: string;
  timeOut: string;
  reason: string;
  source: string | null;
  /** Status of the stored record: a gate scan locks the row by what the gate wrote. */
  storedStatus: string | null;
}

export interface RegisterRecord {
  id?: unknown;
  status?: unknown;
  late?: unknown;
  reason?: unknown;
  source?: unknown;
  timein?: unknown;
  timeout?: unknown;
  studentId?: unknown;
  student?: unknown;
}

export type Marks = Readonly<Record<string, WorkingMark>>;

const str = (v: unknown) => (typeof v === 'string' ? v : '');

/** The student a record belongs to: `student.id`, else `studentId`. */
export const studentOfRecord = (record: RegisterRecord): string => markStudent(record);

const blankMark = (studentId: string): WorkingMark => ({
  studentId,
  recordId: null,
  status: 'NOT_MARKED',
  late: false,
  timeIn: '',
  timeOut: '',
  reason: '',
  source: null,
  storedStatus: null,
});

export function buildMarks(
  studentIds: readonly string[],
  records: readonly RegisterRecord[],
): Record<string, WorkingMark> {
  const marks: Record<string, WorkingMark> = {};
  for (const id of studentIds) marks[id] = blankMark(id);
  for (const record of records) {
    const id = studentOfRecord(record);
    if (!marks[id]) continue;
    const status = str(record.status) || 'NOT_MARKED';
    marks[id] = {
      studentId: id,
      recordId: str(record.id) || null,
      status,
      late: isLateFlag(record.late),
      reason: str(record.reason),
      source: str(record.source) || null,
      timeIn: clockHHMM(record.timein),
      timeOut: clockHHMM(record.timeout),
      storedStatus: status,
    };
  }
  return marks;
}

export const isRowGateLocked = (mark: WorkingMark) =>
  isGateLocked({ source: mark.source, status: mark.storedStatus });

const clearsTimes = (status: RegisterStatus) => status === 'ABSENT' || status === 'EXCUSED';

/** Whether the status button is held back by a gate scan for this user. */
export function statusBlocked(mark: WorkingMark, status: RegisterStatus, canOverride: boolean) {
  return isRowGateLocked(mark) && status !== mark.status && !canOverride;
}

/** The register's rule for a chosen status; the spoken roll call applies it to every row. */
export function withStatus(mark: WorkingMark, status: RegisterStatus): WorkingMark {
  const next = { ...mark, status, late: status === 'LATE' };
  if (clearsTimes(status)) Object.assign(next, { timeIn: '', timeOut: '' });
  return next;
}

export function chooseStatus(
  mark: WorkingMark,
  status: RegisterStatus,
  canOverride: boolean,
): WorkingMark {
  return statusBlocked(mark, status, canOverride) ? mark : withStatus(mark, status);
}

/** A time typed on an unmarked row says the student came. */
export function typeTimeIn(mark: WorkingMark, timeIn: string): WorkingMark {
  return mark.status === 'NOT_MARKED'
    ? { ...mark, timeIn, status: 'PRESENT' }
    : { ...mark, timeIn };
}

export function markAllPresent(marks: Marks): Record<string, WorkingMark> {
  const out: Record<string, WorkingMark> = {};
  for (const [id, mark] of Object.entries(marks))
    out[id] = mark.status === 'NOT_MARKED' ? { ...mark, status: 'PRESENT', late: false } : mark;
  return out;
}

export function applyIntents(
  marks: Marks,
  intents: ReadonlyArray<{ studentId: string; status: string }>,
): Record<string, WorkingMark> {
  const out = { ...marks };
  for (const intent of intents) {
    const mark = out[intent.studentId];
    if (mark) out[intent.studentId] = withStatus(mark, intent.status);
  }
  return out;
}

export interface RegisterCounts {
  present: number;
  late: number;
  absent: number;
  excused: number;
  unmarked: number;
  marked: number;
  students: number;
}

export function countMarks(marks: Marks, studentIds: readonly string[]): RegisterCounts {
  const by = (status: string) => studentIds.filter((id) => marks[id]?.status === status).length;
  const unmarked = studentIds.filter(
    (id) => (marks[id]?.status ?? 'NOT_MARKED') === 'NOT_MARKED',
  ).length;
  return {
    present: by('PRESENT'),
    late: by('LATE'),
    absent: by('ABSENT'),
    excused: by('EXCUSED'),
    unmarked,
    marked: studentIds.length - unmarked,
    students: studentIds.length,
  };
}

/** The summary pills, in their order, only those above zero. */
export function summaryPills(counts: RegisterCounts): string[] {
  const pills: Array<[number, string]> = [
    [counts.present, 'Present'],
    [counts.late, 'Late'],
    [counts.absent, 'Absent'],
    [counts.excused, 'Excused'],
    [counts.unmarked, 'Unmarked'],
  ];
  return pills.filter(([n]) => n > 0).map(([n, word]) => `${n} ${word}`);
}

export interface RollContext {
  sectionId: string;
  termId: string;
  schoolId: string;
  /** The chosen day's key, "YYYY-MM-DD". */
  dayKey: string;
}

function localDate(dayKey: string): Date {
  const [y, m, d] = dayKey.split('-').map(Number);
  return new Date(y, m - 1, d);
}

function clockIso(dayKey: string, hhmm: string): string | null {
  if (!hhmm.trim()) return null;
  return atClockTime(localDate(dayKey), hhmm)?.toISOString() ?? null;
}

/** One entry for every student of the class; an untouched student goes as absent. */
export function rollEntries(
  studentIds: readonly string[],
  marks: Marks,
  ctx: RollContext,
): Record<string, unknown>[] {
  const date = `${ctx.dayKey}T00:00:00.000Z`;
  return studentIds.map((id) => {
    const mark = marks[id] ?? blankMark(id);
    const entry: Record<string, unknown> = {
      student: id,
      class: ctx.sectionId,
      term: ctx.termId,
      school: ctx.schoolId,
      date,
      status: mark.status === 'NOT_MARKED' ? 'ABSENT' : mark.status,
      late: mark.late,
      markedBy: 'TEACHER',
    };
    const timein = clockIso(ctx.dayKey, mark.timeIn);
    const timeout = clockIso(ctx.dayKey, mark.timeOut);
    const reason = mark.reason.trim();
    if (timein) entry.timein = timein;
    if (timeout) entry.timeout = timeout;
    if (reason) entry.reason = reason;
    return entry;
  });
}

/** A returned record laid over its row; the row keeps what the record does not say. */
export function withSavedRecord(mark: WorkingMark, record: RegisterRecord): WorkingMark {
  const status = str(record.status) || mark.status;
  return {
    ...mark,
    recordId: str(record.id) || mark.recordId,
    status,
    late: record.late === null || record.late === undefined ? mark.late : isLateFlag(record.late),
    source: str(record.source) || mark.source,
    storedStatus: str(record.status) || mark.storedStatus,
  };
}
