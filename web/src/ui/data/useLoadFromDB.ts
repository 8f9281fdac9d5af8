// The paged list hook over one local store or view: search, further pages, and a live reload
// when the sync engine brings in records of a table the list reads.
import { useCallback, useEffect, useRef, useState } from 'react';
import { DB, isLockedError } from '../../db';
import type { PageResult } from '../../db';
import { useOptionalSyncEngine } from './engineAccess';
import { storedDespite } from '../../sync/engine/unstoredRecords';
import { checkedOrderBy } from './listOrder';

export type ListRecord = Record<string, unknown> & { id?: unknown };

export interface LoadFromDBArgs {
  store: string;
  ftsStore?: string | null;
  searchFields?: string[];
  pageSize?: number;
  filters?: Record<string, unknown>;
  search?: string;
  id?: unknown;
  enabled?: boolean;
  orderBy?: string;
  live?: boolean;
}

export interface LoadFromDBResult<T> {
  items: T[];
  total: number;
  hasMore: boolean;
  loading: boolean;
  /**
   * A read of this list has finished (found something or not). Set when the read settles, so it
   * holds even when React rendered the start and the end of that read as one update, which
   * `loading` alone cannot show.
   */
  firstReadDone: boolean;
  /**
   * How many reads of the list have settled. A caller that takes this count when its arguments
   * change knows the read of the new arguments has settled once the count has grown.
   */
  settledReads: number;
  error: string | null;
  reload: () => Promise<void>;
  loadPage: (offset?: number) => Promise<void>;
  loadMore: () => Promise<void>;
}

type Mode = 'replace' | 'append' | 'live';

const messageOf = (err: unknown) =>
  err instanceof Error ? err.message : typeof err === 'string' ? err : String(err);

export function useLoadFromDB<T extends ListRecord = ListRecord>(
  args: LoadFromDBArgs,
): LoadFromDBResult<T> {
  const {
    store,
    ftsStore = null,
    pageSize = 20,
    filters,
    search = '',
    id = null,
    enabled = true,
    orderBy,
    live = true,
  } = args;
  const [items, setItems] = useState<T[]>([]);
  const [total, setTotal] = useState(0);
  const [hasMore, setHasMore] = useState(false);
  const [loading, setLoading] = useState(false);
  const [firstReadDone, setFirstReadDone] = useState(false);
  const [settledReads, setSettledReads] = useState(0);
  const [error, setError] = useState<string | null>(null);

  // The newest read of the list has settled, whatever it found. A read overtaken by a newer one
  // does not count: the list does not hold its rows, and "read done" with the old rows would show
  // an answer the page does not have yet.
  const settled = useCallback(() => {
    setLoading(false);
    setFirstReadDone(true);
    setSettledReads((n) => n + 1);
  }, []);

  const offset = useRef(0);
  const loadingMore = useRef(false);
  const hasMoreNow = useRef(false);
  // Reads always use the arguments of the latest render.
  const latest = useRef(args);
  latest.current = args;

  // Reads overlap (a filter changed while the last one ran): only the newest may set the list,
  // else an older read finishing last would show rows of filters no longer chosen.
  const generation = useRef(0);

  /** Reads a page; the newest read of the whole list settles it (`settled`) when it ends. */
  const read = useCallback(
    async (from: number, mode: Mode): Promise<void> => {
      const a = latest.current;
      const size = a.pageSize ?? 20;
      if (!a.store || a.enabled === false) {
        if (mode !== 'append') settled();
        return;
      }
      const limit = mode === 'live' ? Math.max(size, offset.current) : size;
      const mine = mode === 'append' ? generation.current : ++generation.current;
      try {
        const order = checkedOrderBy(a.orderBy);
        const filter = await DB.storeFilter(a.store, a.filters ?? {});
        const text = (a.search ?? '').trim();
        let page: Partial<PageResult>;
        if (a.id !== null && a.id !== undefined && a.id !== '') {
          const record = await DB.get(a.store, a.id);
          page = { items: record ? [record as never] : [], total: record ? 1 : 0, hasMore: false };
        } else if (text) {
          page = await DB.searchPage(
            a.store,
            text,
            a.searchFields ?? [],
            limit,
            from,
            a.ftsStore ?? null,
            filter,
          );
        } else {
          page = await DB.getPage(a.store, limit, from, filter, order);
        }
        if (mine !== generation.current) return;
        const got = (page?.items ?? []) as unknown as T[];
        offset.current = from + got.length;
        hasMoreNow.current = !!page?.hasMore;
        setTotal(page?.total ?? 0);
        setHasMore(!!page?.hasMore);
        setError(null);
        if (mode === 'append') setItems((prev) => [...prev, ...got]);
        else if (mode === 'live')
          setItems((prev) => (JSON.stringify(prev) === JSON.stringify(got) ? prev : got));
        else setItems(got);
      } catch (err) {
        if (mine !== generation.current) return;
        console.error(`[useLoadFromDB] read failed for "${a.store}":`, err);
        // The lock screen covers the page and says what to do; the list keeps what it showed
        // behind it, and reads again once the key is back.
        if (!isLockedError(err)) setError(messageOf(err));
      }
      if (mode !== 'append') settled();
    },
    [settled],
  );

  useEffect(() => {
    if (!enabled || !store) return;
    return DB.onLockChange((locked) => {
      if (!locked && !loadingMore.current) void read(0, 'live');
    });
  }, [read, store, enabled]);

  const filterKey = JSON.stringify(filters ?? {});
  useEffect(() => {
    if (!enabled || !store) return;
    offset.current = 0;
    setLoading(true);
    void read(0, 'replace');
  }, [read, store, ftsStore, pageSize, filterKey, search, id, enabled, orderBy]);

  const reload = useCallback(async () => {
    offset.current = 0;
    setLoading(true);
    await read(0, 'replace');
  }, [read]);

  const loadPage = useCallback(
    async (from = 0) => {
      setLoading(true);
      offset.current = 0;
      await read(from, 'replace');
    },
    [read],
  );

  const loadMore = useCallback(async () => {
    if (!hasMoreNow.current || loadingMore.current) return;
    loadingMore.current = true;
    try {
      await read(offset.current, 'append');
    } finally {
      loadingMore.current = false;
    }
  }, [read]);

  const engine = useOptionalSyncEngine();
  useEffect(() => {
    if (!live || !store || !enabled || !engine) return;
    let active = true;
    const baseTables: Promise<Set<string> | null> = DB.baseTablesOf(store).catch(() => null);
    const onSuccess = async (event: { store: string; pushed: number; pulled: number }) => {
      if (!event.pushed && !event.pulled) return;
      const base = await baseTables;
      if (!active) return;
      if (base && base.size > 0) {
        let table: string;
        try {
          table = DB.tableNameOf(event.store);
        } catch {
          table = event.store;
        }
        if (!base.has(table)) return;
      }
      if (loadingMore.current) return;
      void read(0, 'live');
    };
    const handler = (event: { store: string; pushed: number; pulled: number }) =>
      void onSuccess(event);
    // A run that failed on a record it could not store has stored the rest.
    const onFailure = (event: { store: string; error: unknown }) => {
      const stored = storedDespite(event.error);
      if (stored) handler({ store: event.store, ...stored });
    };
    engine.on('syncSuccess', handler);
    engine.on('syncError', onFailure);
    return () => {
      active = false;
      engine.off('syncSuccess', handler);
      engine.off('syncError', onFailure);
    };
  }, [engine, store, live, enabled, read]);

  return {
    items,
    total,
    hasMore,
    loading,
    firstReadDone,
    settledReads,
    error,
    reload,
    loadPage,
    loadMore,
  };
}
