// The live monitor's rows, keyed by student, as the socket's messages change them.

export interface SessionOverride {
  extraTime?: number | null;
  attemptLimit?: number | null;
  allowAccess?: boolean | null;
}

export interface SessionRow {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  class?: number | null;
  isExternalCandidate?: boolean | null;
  examAccessCode?: string | null;
  status?: string | null;
  questionsAnswered?: number | null;
  totalQuestions?: number | null;
  violations?: number | null;
  startedAt?: string | null;
  submittedAt?: string | null;
  pausedAt?: string | null;
  timeAllowedSecs?: number | null;
  timeUsedSecs?: number | null;
  extraTimeSecs?: number | null;
  timeRemaining?: number | null;
  override?: SessionOverride | null;
}

export interface PaperStats {
  registered?: number | null;
  active?: number | null;
  paused?: number | null;
  submitted?: number | null;
  notStarted?: number | null;
  flagged?: number | null;
  avgProgress?: number | null;
  avgTimeRemaining?: number | null;
  totalStudents?: number | null;
}

export interface SessionMessage {
  session?: (Omit<SessionRow, 'id'> & { studentId?: string | null; deleted?: boolean }) | null;
  stats?: PaperStats | null;
  error?: unknown;
}

/** The rows after one message: a deleted sitting goes, any other replaces its row or is added. */
export function applySessionMessage(
  rows: readonly SessionRow[],
  message: SessionMessage,
): SessionRow[] {
  const s = message.session;
  if (!s?.studentId) return [...rows];
  const id = s.studentId;
  if (s.deleted) return rows.filter((r) => r.id !== id);
  const existing = rows.find((r) => r.id === id);
  const next: SessionRow = {
    id,
    firstName: s.firstName,
    lastName: s.lastName,
    class: s.class,
    status: s.status,
    questionsAnswered: s.questionsAnswered,
    totalQuestions: s.totalQuestions,
    violations: s.violations,
    timeUsedSecs: s.timeUsedSecs,
    timeAllowedSecs: s.timeAllowedSecs,
    extraTimeSecs: s.extraTimeSecs,
    pausedAt: s.pausedAt,
    // What the message does not carry stays as the last full read gave it.
    override: existing?.override ?? null,
    isExternalCandidate: existing?.isExternalCandidate ?? null,
    examAccessCode: existing?.examAccessCode ?? null,
    startedAt: existing?.startedAt ?? null,
    submittedAt: existing?.submittedAt ?? null,
  };
  return existing ? rows.map((r) => (r.id === id ? next : r)) : [...rows, next];
}

export const STATUS_LABELS: Record<string, string> = {
  ACTIVE: 'Active',
  PAUSED: 'Paused',
  SUBMITTED: 'Submitted',
  NOT_STARTED: 'Not Started',
  FLAGGED: 'Flagged',
};

export const statusLabel = (status: string | null | undefined) =>
  STATUS_LABELS[status || 'NOT_STARTED'] ?? String(status);

export const rowName = (r: SessionRow) =>
  [r.firstName, r.lastName].filter(Boolean).join(' ') || `Student ${r.id}`;

/** Rows whose first or last name holds the text (any case) and whose status is the pill's. */
export function filterRows(
  rows: readonly SessionRow[],
  search: string,
  status: string,
): SessionRow[] {
  const text = search.trim().toLowerCase();
  return rows.filter(
    (r) =>
      (!status || (r.status || 'NOT_STARTED') === status) &&
      (!text ||
        String(r.firstName ?? '')
          .toLowerCase()
          .includes(text) ||
        String(r.lastName ?? '')
          .toLowerCase()
          .includes(text)),
  );
}

export const PAPER_ID = /^[0-9a-fA-F]{24}$/;
