// One class's reports of one week: read from this computer, and fetched from the server the
// first time this screen meets a week that holds none here (again only on "Refresh").
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { DB } from '../../../db';
import { GET_CLASS_WEEKLY_REPORTS } from '../../../sync/operations';
import { useNotify } from '../../../ui/kit';
import type { ClassWeek } from '../classWeek';
import { keepFetchedReports } from '../serverReports';
import { readReport, type WeeklyReport } from '../weeklyReportRecord';

const FETCH_LIMIT = 200;
const WEEK_ROWS = 1000;

export interface ClassWeekReportsOptions {
  classId: string | null;
  termId: string | null;
  week: ClassWeek;
  online: boolean;
  /** False while the class and its term are still loading: no fetch goes out without them. */
  ready?: boolean;
  now?: () => Date;
}

interface WeekRead {
  key: string;
  reports: WeeklyReport[];
}

export function useClassWeekReports({
  classId,
  termId,
  week,
  online,
  ready = true,
  now = () => new Date(),
}: ClassWeekReportsOptions) {
  const client = useApolloClient();
  const notify = useNotify();
  const weekKey = classId ? `${classId}|${week.key}` : '';
  const [read, setRead] = useState<WeekRead>({ key: '', reports: [] });
  const [fetching, setFetching] = useState(false);
  const fetchedWeeks = useRef(new Set<string>());
  const readCount = useRef(0);
  const latest = useRef({ classId, termId, week, weekKey });
  latest.current = { classId, termId, week, weekKey };

  const readWeek = useCallback(async () => {
    const { classId: cls, week: w, weekKey: key } = latest.current;
    if (!cls) return;
    const mine = ++readCount.current;
    try {
      const page = await DB.getPage(
        'weekly_reports',
        WEEK_ROWS,
        0,
        {
          clause:
            'class_id = ? AND week_start >= ? AND week_start < ? AND (_deleted IS NULL OR _deleted = 0)',
          params: [cls, w.key, w.endKey],
        },
        'updated_at DESC',
      );
      // A read that set out for an earlier week never overwrites a later one.
      if (mine !== readCount.current) return;
      setRead({ key, reports: page.items.map((r) => readReport(r as Record<string, unknown>)) });
    } catch (err) {
      console.error('[class weekly reports] local read failed:', err);
    }
  }, []);

  useEffect(() => {
    void readWeek();
  }, [readWeek, weekKey]);

  const fetchWeek = useCallback(
    async (announce: boolean) => {
      const { classId: cls, termId: term, week: w } = latest.current;
      if (!cls) return;
      if (announce) notify('info', 'Fetching reports…');
      setFetching(true);
      try {
        const answer = await client.query({
          query: GET_CLASS_WEEKLY_REPORTS,
          variables: { input: { class: cls, term, weekStart: w.key, limit: FETCH_LIMIT } },
          fetchPolicy: 'no-cache',
          errorPolicy: 'all',
        });
        const first = answer.errors?.[0];
        if (first) throw new Error(first.message);
        const page = (answer.data as { classWeeklyReports?: { items?: unknown[] } } | undefined)
          ?.classWeeklyReports;
        const items = (page?.items ?? []) as Record<string, unknown>[];
        await keepFetchedReports(items, now().toISOString());
        if (items.length) notify('success', `${items.length} report(s) loaded`);
        await readWeek();
      } catch (err) {
        notify('error', err instanceof Error && err.message ? err.message : 'Fetch failed');
      } finally {
        setFetching(false);
      }
    },
    // `now` is a clock the caller may hand in; it is read when called.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [client, notify, readWeek],
  );

  const readDone = read.key === weekKey && weekKey !== '';
  const emptyHere = readDone && read.reports.length === 0;
  useEffect(() => {
    if (!online || !ready || !emptyHere || fetchedWeeks.current.has(weekKey)) return;
    fetchedWeeks.current.add(weekKey);
    void fetchWeek(false);
  }, [online, ready, emptyHere, weekKey, fetchWeek]);

  return {
    reports: readDone ? read.reports : [],
    loading: !readDone,
    fetching,
    refresh: () => fetchWeek(true),
    reread: readWeek,
  };
}
