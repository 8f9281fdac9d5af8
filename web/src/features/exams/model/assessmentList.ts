// The assessments list's filters and the texts of its cards.
import { counted } from '@tvh/common/naming/counted';

export type StatusPill = '' | 'open' | 'closed' | 'finalized';

export const STATUS_PILLS: ReadonlyArray<[StatusPill, string]> = [
  ['', 'All'],
  ['open', 'Open'],
  ['closed', 'Closed'],
  ['finalized', 'Finalized'],
];

const STATUS_FILTERS: Record<Exclude<StatusPill, ''>, Record<string, unknown>> = {
  open: { isFinalized: false, acceptResponses: true },
  closed: { isFinalized: false, acceptResponses: false },
  finalized: { isFinalized: true },
};

export function listFilter(status: StatusPill, sessionId: string, termId: string) {
  return {
    ...(status ? STATUS_FILTERS[status] : {}),
    ...(sessionId ? { sessionId } : {}),
    ...(termId ? { termId } : {}),
  };
}

/** "20 exams of 45" while more pages exist, else "45 exams". */
export function countText(shown: number, total: number, hasMore: boolean): string {
  return `${counted(shown, 'exam')}${hasMore ? ` of ${total}` : ''}`;
}

export interface ExamRow {
  [field: string]: unknown;
  id: string;
  name?: string | null;
  isFinalized?: boolean | number | null;
  acceptResponses?: boolean | number | null;
  isDirty?: boolean | number | null;
  examCategory?: string | null;
  sessionId?: string | null;
  termId?: string | null;
  cassId?: string | null;
  targetClass?: number | null;
  instructions?: string | null;
  settings?: unknown;
  eventId?: string | null;
  event?: { id?: string | null; startDate?: string | null } | null;
  session?: { id?: string | null; year?: number | null } | null;
  term?: { id?: string | null; name?: string | null } | null;
  totalTypes?: number | null;
}

export function examState(e: ExamRow): 'Finalized' | 'Open' | 'Closed' {
  if (e.isFinalized) return 'Finalized';
  return e.acceptResponses ? 'Open' : 'Closed';
}

export function emptyListText({
  syncing,
  online,
  stored,
  search,
}: {
  syncing: boolean;
  online: boolean;
  stored: boolean;
  search: string;
}): string {
  if (syncing) return 'Syncing data…';
  if (!online && !stored) return 'No data available offline. Connect to sync.';
  if (search.trim()) return `No assessments matching "${search.trim()}"`;
  return 'No assessments found';
}
