// The School Memory page's reads: the entries by search, kind and tag, and beside them the
// recurring problems and the tags.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { MEMORY_ENTRIES, MEMORY_TAGS, MEMORY_THREADS } from '../api/schoolMemoryDocuments';
import type { Timers } from '@/sync/timers';
import { queryOrThrow } from '@/ui/data/serverCall';
import { memoryKindOf, type MemoryEntry, type MemoryThreadSummary } from '@/ui/oversight';

export const MEMORY_LIMIT = 200;
export const SEARCH_DELAY_MS = 300;

export interface MemoryQuery {
  search: string;
  kind: string;
  tag: string;
}

interface Entries {
  items: MemoryEntry[] | null;
  loading: boolean;
  error: string | null;
}

export function useMemoryLists(ready: boolean, timers: Timers) {
  const client = useApolloClient();
  const [searchText, setSearchText] = useState('');
  const [query, setQuery] = useState<MemoryQuery>({ search: '', kind: '', tag: '' });
  const [entries, setEntries] = useState<Entries>({ items: null, loading: false, error: null });
  const [threads, setThreads] = useState<MemoryThreadSummary[]>([]);
  const [tags, setTags] = useState<string[]>([]);
  const ticket = useRef(0);

  // Typing reads once, a moment after the last key.
  useEffect(() => {
    const trimmed = searchText.trim();
    const handle = timers.setTimeout(
      () => setQuery((q) => (q.search === trimmed ? q : { ...q, search: trimmed })),
      SEARCH_DELAY_MS,
    );
    return () => timers.clearTimeout(handle);
  }, [searchText, timers]);

  const readEntries = useCallback(async () => {
    const mine = ++ticket.current;
    setEntries((e) => ({ ...e, loading: true }));
    try {
      const res = await queryOrThrow(client, MEMORY_ENTRIES, {
        search: query.search || null,
        kind: memoryKindOf(query.kind),
        tag: query.tag || null,
        limit: MEMORY_LIMIT,
      });
      // A read overtaken by a newer one is dropped.
      if (mine === ticket.current)
        setEntries({ items: res.memoryEntries ?? [], loading: false, error: null });
    } catch (err) {
      if (mine === ticket.current)
        setEntries({ items: null, loading: false, error: (err as Error).message });
    }
  }, [client, query]);

  const readSide = useCallback(() => {
    // The lists beside the entries stay empty when they cannot be read.
    queryOrThrow(client, MEMORY_THREADS).then(
      (res) => setThreads(res.memoryThreads ?? []),
      () => setThreads([]),
    );
    queryOrThrow(client, MEMORY_TAGS).then(
      (res) => setTags(res.memoryTags ?? []),
      () => setTags([]),
    );
  }, [client]);

  useEffect(() => {
    if (ready) void readEntries();
  }, [ready, readEntries]);

  useEffect(() => {
    if (ready) readSide();
  }, [ready, readSide]);

  const reloadAll = useCallback(() => {
    void readEntries();
    readSide();
  }, [readEntries, readSide]);

  return {
    searchText,
    setSearchText,
    query,
    setKind: (kind: string) => setQuery((q) => ({ ...q, kind })),
    setTag: (tag: string) => setQuery((q) => ({ ...q, tag })),
    entries,
    threads,
    tags,
    reloadAll,
  };
}
