// The ledger page's filters as the server takes them.
import type { PickedPerson } from '../../ui/kit';

export interface LedgerFilterState {
  group: string;
  search: string;
  from: string;
  to: string;
  student: PickedPerson | null;
  afterPublished: boolean;
}

export const EMPTY_FILTER: LedgerFilterState = {
  group: '',
  search: '',
  from: '',
  to: '',
  student: null,
  afterPublished: false,
};

/** A day key read as local time: its first moment, or its very last one. */
function localDayEdge(day: string, end: boolean): string | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!m) return null;
  const [y, mo, d] = [Number(m[1]), Number(m[2]) - 1, Number(m[3])];
  // Up to the last millisecond: a change written at 23:59:59.5 belongs to the day too.
  const date = end ? new Date(y, mo, d, 23, 59, 59, 999) : new Date(y, mo, d, 0, 0, 0, 0);
  return Number.isNaN(date.getTime()) ? null : date.toISOString();
}

/** Keys without a value are left out. */
export function ledgerFilter(state: LedgerFilterState): Record<string, string> {
  const out: Record<string, string> = {};
  if (state.group) out.group = state.group;
  const search = state.search.trim();
  if (search) out.search = search;
  if (state.student) out.student = state.student.id;
  const from = localDayEdge(state.from, false);
  if (from) out.from = from;
  const to = localDayEdge(state.to, true);
  if (to) out.to = to;
  if (state.afterPublished) out.flag = 'AFTER_REPORT_PUBLISHED';
  return out;
}
