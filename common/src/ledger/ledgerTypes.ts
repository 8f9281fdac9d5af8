// A ledger entry as the server returns it.

export interface LedgerActor {
  id?: string | null;
  model?: string | null;
  name?: string | null;
  role?: string | null;
}

export interface LedgerChange {
  field?: string | null;
  label?: string | null;
  from?: unknown;
  to?: unknown;
}

export interface LedgerLink {
  model: string;
  id: string;
  label?: string | null;
}

export interface LedgerEvent {
  id: string;
  seq: number;
  at: string;
  action: string;
  actionLabel?: string | null;
  recordLabel?: string | null;
  studentName?: string | null;
  student?: string | null;
  term?: string | null;
  reason?: string | null;
  flags?: string[] | null;
  reportTiming?: string | null;
  snapshot?: unknown;
  actor?: LedgerActor | null;
  via?: { kind?: string | null; name?: string | null } | null;
  record?: { model: string; id: string } | null;
  changes?: LedgerChange[] | null;
  links?: LedgerLink[] | null;
}

export interface LedgerAccess {
  canView: boolean;
  canVerify: boolean;
  groups: { key: string; label: string; actions: { action: string; label: string }[] }[];
}

export const AFTER_REPORT_PUBLISHED = 'AFTER_REPORT_PUBLISHED';
export const LEDGER_EVENT_MODEL = 'LedgerEvent';
