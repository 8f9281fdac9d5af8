// A read straight from the server for one screen: re-run when its variables change and after
// every change made on the screen. "Loading…" stands until the first answer for the variables;
// a re-read after a change keeps what is shown until it arrives.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback, useEffect, useRef, useState } from 'react';
import { queryOrThrow } from '@/ui/data/serverCall';

export interface ServerRead<T> {
  data: T | null;
  loading: boolean;
  failed: boolean;
  reload: () => Promise<void>;
}

export function useServerRead<T>(
  query: DocumentNode,
  variables: Record<string, unknown>,
  skip = false,
): ServerRead<T> {
  const client = useApolloClient();
  const [data, setData] = useState<T | null>(null);
  const [answered, setAnswered] = useState(false);
  const [failed, setFailed] = useState(false);
  const key = JSON.stringify(variables);
  const latest = useRef(0);

  const reload = useCallback(async () => {
    if (skip) return;
    const ticket = ++latest.current;
    try {
      const answer = await queryOrThrow<T>(
        client,
        query,
        JSON.parse(key) as Record<string, unknown>,
      );
      if (ticket !== latest.current) return;
      setData(answer);
      setFailed(false);
    } catch {
      if (ticket !== latest.current) return;
      setFailed(true);
    } finally {
      if (ticket === latest.current) setAnswered(true);
    }
  }, [client, query, key, skip]);

  // New variables are a new list: nothing of the old one is shown while it loads.
  useEffect(() => {
    setData(null);
    setFailed(false);
    setAnswered(false);
    void reload();
  }, [reload]);

  return { data, loading: !skip && !answered, failed, reload };
}
