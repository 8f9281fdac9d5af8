// A settings panel whose record lives on the school's server: read when the panel opens, never
// from a cache, and shown as the server last answered.
import { ApolloError } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';

export const LOAD_FAILED = "Couldn't load these settings. Check your connection.";

export type PanelState<T> =
  | { status: 'loading' }
  | { status: 'failed'; message: string }
  | { status: 'ready'; data: T };

/**
 * The words for a failed call: a refusal by the server carries its own, a server out of reach
 * (a transport error, which has no words meant for a user) gets the panel's fallback.
 */
export function failureText(err: unknown, fallback: string): string {
  if (err instanceof ApolloError) return err.graphQLErrors[0]?.message || fallback;
  if (!(err instanceof Error)) return fallback;
  return err.message || fallback;
}

/**
 * `load` runs on mount and on `reload`; a failed reload keeps what is shown. `show` puts a record
 * the server answered (after a save) in place without another read.
 */
export function useServerPanel<T>(load: () => Promise<T>, loadFailed = LOAD_FAILED) {
  const [state, setState] = useState<PanelState<T>>({ status: 'loading' });
  const live = useRef(true);

  const reload = useCallback(async () => {
    try {
      const data = await load();
      if (live.current) setState({ status: 'ready', data });
    } catch (err) {
      if (live.current)
        setState((s) =>
          s.status === 'ready' ? s : { status: 'failed', message: failureText(err, loadFailed) },
        );
    }
  }, [load, loadFailed]);

  useEffect(() => {
    live.current = true;
    setState({ status: 'loading' });
    void reload();
    return () => {
      live.current = false;
    };
  }, [reload]);

  const show = useCallback((data: T) => setState({ status: 'ready', data }), []);
  return { state, reload, show };
}
