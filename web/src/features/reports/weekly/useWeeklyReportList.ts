// The administrator's weekly report list: the local page with its filters and search, the
// school's statistics, and the server fetch that fills the store.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { DB } from '@/db';
import { operationDocument } from '@/sync/operations/library';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useNotify } from '@/ui/kit';
import { readReport, type WeeklyReport } from './weeklyReportRecord';
import { keepFetchedReports } from './serverReports';

export interface ReportFilters {
  status: string;
  sessionId: string;
  termId: string;
  classId: string;
  from: string;
  to: string;
}

export const NO_FILTERS: ReportFilters = {
  status: '',
  sessionId: '',
  termId: '',
  classId: '',
  from: '',
  to: '',
};

export interface ReportStats {
  total: number;
  submitted: number;
  approved: number;
  sent: number;
}

const FETCH_LIMIT = 200;

async function countOf(filter: Record<string, unknown>): Promise<number> {
  const where = await DB.storeFilter('weekly_reports', filter);
  const page = await DB.getPage('weekly_reports', 1, 0, where);
  return page?.total ?? 0;
}

export function useWeeklyReportList(opts: {
  schoolId: string | null;
  filters: ReportFilters;
  search: string;
  online: boolean;
  now?: () => Date;
}) {
  const { schoolId, filters, search, online } = opts;
  const now = opts.now ?? (() => new Date());
  const client = useApolloClient();
  const notify = useNotify();

  const where = useMemo(
    () => ({
      schoolId: schoolId ?? '',
      status: filters.status,
      termId: filters.termId,
      classId: filters.classId,
      ...(filters.from ? { weekStart: { gte: filters.from } } : {}),
      ...(filters.to ? { weekEnd: { lte: filters.to } } : {}),
    }),
    [schoolId, filters],
  );
  const list = useLoadFromDB({
    store: 'weekly_reports_with_details',
    ftsStore: 'weekly_reports',
    filters: where,
    search,
    orderBy: 'updated_at DESC',
    pageSize: 20,
    enabled: !!schoolId,
  });
  const reports: WeeklyReport[] = useMemo(() => list.items.map(readReport), [list.items]);

  const [stats, setStats] = useState<ReportStats>({ total: 0, submitted: 0, approved: 0, sent: 0 });
  const readStats = useCallback(async () => {
    if (!schoolId) return;
    try {
      const [total, submitted, approved, sent] = await Promise.all([
        countOf({ schoolId }),
        countOf({ schoolId, status: 'SUBMITTED' }),
        countOf({ schoolId, status: 'REVIEWED' }),
        countOf({ schoolId, isSent: 1 }),
      ]);
      setStats({ total, submitted, approved, sent });
    } catch (err) {
      console.error('[weekly reports] statistics failed:', err);
    }
  }, [schoolId]);
  useEffect(() => {
    void readStats();
  }, [readStats, list.items]);

  const { reload } = list;
  const refresh = useCallback(async () => {
    await reload();
    await readStats();
  }, [reload, readStats]);

  const [fetching, setFetching] = useState(false);
  const fetchingNow = useRef(false);
  const fetched = useRef(false);
  const latest = useRef({ filters, schoolId });
  latest.current = { filters, schoolId };

  const fetchFromServer = useCallback(async () => {
    if (fetchingNow.current) return;
    fetchingNow.current = true;
    fetched.current = true;
    setFetching(true);
    const f = latest.current.filters;
    const input: Record<string, unknown> = { limit: FETCH_LIMIT };
    if (latest.current.schoolId) input.school = latest.current.schoolId;
    if (f.termId) input.term = f.termId;
    if (f.classId) input.class = f.classId;
    if (f.status) input.status = f.status;
    if (f.from) input.weekStart = f.from;
    if (f.to) input.weekEnd = f.to;
    try {
      const answer = await client.query({
        query: operationDocument('GetWeeklyReports'),
        variables: { input },
        fetchPolicy: 'network-only',
        errorPolicy: 'all',
      });
      const first = answer.errors?.[0];
      if (first) throw new Error(first.message);
      const page = (answer.data as { weeklyReports?: { items?: unknown[] } } | undefined)
        ?.weeklyReports;
      const items = (page?.items ?? []) as Record<string, unknown>[];
      await keepFetchedReports(items, now().toISOString());
      await refresh();
      if (items.length) notify('success', `${items.length} report(s) loaded`);
    } catch (err) {
      notify('error', err instanceof Error && err.message ? err.message : 'Fetch failed');
    } finally {
      fetchingNow.current = false;
      setFetching(false);
    }
    // `now` is a clock the caller may hand in; it is read when called.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [client, notify, refresh]);

  // The first time the screen is online: fetch when this computer holds none of the reports.
  useEffect(() => {
    if (!online || fetched.current || !schoolId || !list.firstReadDone) return;
    let live = true;
    void (async () => {
      let count = 0;
      try {
        count = await countOf({ schoolId });
      } catch {
        count = 0;
      }
      if (live && count === 0 && !fetched.current) await fetchFromServer();
    })();
    return () => {
      live = false;
    };
  }, [online, schoolId, list.firstReadDone, fetchFromServer]);

  return {
    reports,
    total: list.total,
    hasMore: list.hasMore,
    loading: list.loading,
    error: list.error,
    loadMore: list.loadMore,
    stats,
    refresh,
    fetching,
    fetchFromServer,
  };
}
