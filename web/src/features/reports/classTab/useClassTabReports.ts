// One class's reports of one period (a week, a term) on the class tab: read from this computer,
// and fetched from the server the first time this screen meets a period that holds none here
// (again only on "Refresh"). The report kinds differ in what they read and fetch, and in what a
// fetch says when it ends.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useNotify } from '@/ui/kit';
import type { WeeklyReport } from '../weekly/weeklyReportRecord';

export interface ClassTabFetchTexts {
  /** When "<n> report(s) loaded" shows: after a fetch that brought some, or after a loud one. */
  loadedWhen: 'some' | 'loud';
  /** A quiet fetch's failure shows too (else it is only logged). */
  quietFailures: boolean;
  logTag: string;
}

export interface ClassTabReportsOptions {
  /** The period's name: "" while the class or the period is unknown, and nothing is read. */
  key: string;
  online: boolean;
  /** False while the class and its term are still loading: no fetch goes out without them. */
  ready: boolean;
  /** Reads the period's reports from this computer. */
  readLocal: () => Promise<WeeklyReport[]>;
  /** Fetches the period from the server and keeps what came; answers how many came. */
  fetchServer: () => Promise<number>;
  texts: ClassTabFetchTexts;
}

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

export function useClassTabReports(options: ClassTabReportsOptions) {
  const { key, online, ready } = options;
  const notify = useNotify();
  const [read, setRead] = useState<{ key: string; reports: WeeklyReport[] }>({
    key: '',
    reports: [],
  });
  const [fetching, setFetching] = useState(false);
  const fetched = useRef(new Set<string>());
  const readCount = useRef(0);
  const latest = useRef(options);
  latest.current = options;

  const reread = useCallback(async () => {
    const { key: k, readLocal, texts } = latest.current;
    if (!k) return;
    const mine = ++readCount.current;
    try {
      const reports = await readLocal();
      // A read that set out for an earlier period never overwrites a later one.
      if (mine !== readCount.current) return;
      setRead({ key: k, reports });
    } catch (err) {
      console.error(`[${texts.logTag}] local read failed:`, err);
    }
  }, []);

  useEffect(() => {
    void reread();
  }, [reread, key]);

  const fetchPeriod = useCallback(
    async (announce: boolean) => {
      const { key: k, fetchServer, texts } = latest.current;
      if (!k) return;
      if (announce) notify('info', 'Fetching reports…');
      setFetching(true);
      try {
        const count = await fetchServer();
        await reread();
        if (texts.loadedWhen === 'loud' ? announce : count > 0)
          notify('success', `${count} report(s) loaded`);
      } catch (err) {
        if (announce || texts.quietFailures) notify('error', messageOf(err, 'Fetch failed'));
        else console.error(`[${texts.logTag}] fetch failed:`, err);
      } finally {
        setFetching(false);
      }
    },
    [notify, reread],
  );

  const readDone = read.key === key && key !== '';
  const emptyHere = readDone && read.reports.length === 0;
  useEffect(() => {
    if (!online || !ready || !emptyHere || fetched.current.has(key)) return;
    fetched.current.add(key);
    void fetchPeriod(false);
  }, [online, ready, emptyHere, key, fetchPeriod]);

  return {
    reports: readDone ? read.reports : [],
    loading: !readDone,
    fetching,
    refresh: () => fetchPeriod(true),
    quietFetch: () => fetchPeriod(false),
    reread,
  };
}
