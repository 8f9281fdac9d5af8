// Loads the signed-in user's own record from the local database into the store, and sends the
// user back to sign-in when it is missing or unreadable. A locked database is left alone: the
// lock screen is asking for the password.
import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { readStoredAuth } from '../../auth/storedAuth';
import { DB } from '../../db';
import { isLockedError } from '../../db/errors';
import { useOptionalSyncEngine } from '../../sync/SyncEngineProvider';
import {
  notificationPayload,
  setNotification,
  useAppDispatch,
  type StoredRecord,
} from '../../ui/store';
import type { OwnRecordSpec } from './ownRecordSpecs';

export function useOwnRecord(spec: OwnRecordSpec): StoredRecord | null {
  const [record, setRecord] = useState<StoredRecord | null>(null);
  const engine = useOptionalSyncEngine();
  const navigate = useNavigate();
  const dispatch = useAppDispatch();

  useEffect(() => {
    let live = true;
    const auth = readStoredAuth();
    if (!auth) {
      navigate(spec.noUserRoute, { replace: true });
      return;
    }
    const leave = (to: string, message: string) => {
      navigate(to, { replace: true });
      dispatch(setNotification(notificationPayload('error', message)));
    };
    const load = async () => {
      try {
        const found = (await DB.get(spec.store, auth.id)) as StoredRecord | null;
        if (!live) return;
        if (!found) return leave(spec.signInRoute, spec.missing);
        if (found._decryptionFailed) return leave(spec.signInRoute, spec.unreadable);
        const prepared = spec.prepare(found);
        setRecord(prepared);
        dispatch(spec.action(prepared));
      } catch (error) {
        if (!live || isLockedError(error)) return;
        console.error(spec.consoleText, error);
        leave('/login', spec.loadFailed);
      }
    };
    void load();
    const reload = () => void load();
    const undo = engine ? spec.reloadOn(engine, reload) : () => undefined;
    return () => {
      live = false;
      undo();
    };
  }, [spec, engine, navigate, dispatch]);

  return record;
}
