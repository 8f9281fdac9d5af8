// One class's stored records of one day, and the one-off download of a day this computer
// holds nothing for. Each day is asked of the server at most once while the tab is open, also
// when that download failed.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useLoadFromDB, type ListRecord } from '@/ui/data/useLoadFromDB';
import { useSyncFetch } from '@/ui/data/useSyncFetch';

const DAY_MS = 86_400_000;

export interface DayWindow {
  start: string;
  end: string;
}

/** [midnight UTC of the calendar date, the next midnight). */
export function dayWindow(dayKey: string): DayWindow {
  const start = `${dayKey}T00:00:00.000Z`;
  return { start, end: new Date(Date.parse(start) + DAY_MS).toISOString() };
}

export function useRegisterDay(sectionId: string | null, dayKey: string) {
  const window = useMemo(() => dayWindow(dayKey), [dayKey]);
  const filters = useMemo(
    () => ({ classId: sectionId, date: { gte: window.start, lt: window.end } }),
    [sectionId, window],
  );
  const records = useLoadFromDB<ListRecord>({
    store: 'attendance_with_details',
    filters,
    pageSize: 500,
    enabled: !!sectionId,
  });

  // A read counts as this day's only once it settled after the day was chosen. Watching
  // `loading` turn on and off misses a read whose start and end React drew as one update (a
  // quick read on a busy page), which left the register "Loading..." for good.
  const key = `${sectionId}|${dayKey}`;
  const [chosen, setChosen] = useState<{ key: string; reads: number } | null>(null);
  const settledReads = records.settledReads;
  const readsWhenChosen = useRef(settledReads);
  readsWhenChosen.current = settledReads;
  useEffect(() => {
    setChosen({ key, reads: readsWhenChosen.current });
  }, [key]);
  const dayRead = chosen?.key === key && settledReads > chosen.reads;

  const fetched = useRef(new Set<string>());
  const [fetching, setFetching] = useState<string | null>(null);
  useEffect(() => {
    if (!sectionId || !dayRead || records.items.length > 0) return;
    if (fetched.current.has(key) || fetching === key) return;
    setFetching(key);
  }, [dayRead, records.items.length, key, sectionId, fetching]);

  const variables = useMemo(
    () => ({ class: sectionId, dateFrom: window.start, dateTo: window.end }),
    [sectionId, window],
  );
  const fetch = useSyncFetch('attendance', variables, { skip: fetching !== key });
  const reload = records.reload;
  useEffect(() => {
    if (fetching !== key) return;
    if (fetch.status !== 'success' && fetch.status !== 'error') return;
    fetched.current.add(key);
    setFetching(null);
    if (fetch.status === 'success') void reload();
  }, [fetch.status, fetching, key, reload]);

  return {
    window,
    records: records.items,
    /** The first read of the day runs and has found nothing yet. */
    firstLoading: !dayRead && records.items.length === 0,
    loading: records.loading,
    fetchStatus: fetching === key ? fetch.status : ('idle' as const),
    reload,
  };
}
