import { useCallback, useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useAppDispatch } from '../ui/store/hooks';
import { notificationPayload, setNotification } from '../ui/store/notificationSlice';
import {
  countUnsentChanges,
  openSignedInDatabase,
  signOut,
  type SignOutDeps,
  type StoppableEngine,
} from './signOut';
import { useOptionalClient } from './useOptionalClient';
import { useSessionDeps } from './useSessionDeps';

export interface ResetApp {
  /** Signs out, or first asks when changes made here have not reached the server. */
  resetApp: () => Promise<void>;
  /** The count of unsent changes while the question is open; null otherwise. */
  pendingWarning: number | null;
  confirmLogout: () => Promise<void>;
  cancelLogout: () => void;
}

export function useResetApp(engine?: StoppableEngine | null): ResetApp {
  const deps = useSessionDeps();
  const client = useOptionalClient();
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const [pendingWarning, setPendingWarning] = useState<number | null>(null);

  const signOutDeps: SignOutDeps = useMemo(
    () => ({
      ...deps,
      navigate: (path) => navigate(path),
      notify: (result, message) => dispatch(setNotification(notificationPayload(result, message))),
      resetCache: () => client?.clearStore(),
    }),
    [deps, navigate, dispatch, client],
  );

  const run = useCallback(() => signOut(signOutDeps, engine), [signOutDeps, engine]);

  const resetApp = useCallback(async () => {
    await openSignedInDatabase(signOutDeps).catch((err) =>
      signOutDeps.log('[useResetApp] could not open the local database:', err),
    );
    const count = await countUnsentChanges(signOutDeps);
    if (count > 0) {
      setPendingWarning(count);
      return;
    }
    await run();
  }, [signOutDeps, run]);

  const confirmLogout = useCallback(async () => {
    setPendingWarning(null);
    await run();
  }, [run]);

  const cancelLogout = useCallback(() => setPendingWarning(null), []);

  return { resetApp, pendingWarning, confirmLogout, cancelLogout };
}
