// Loads the signed-in user's own record from the local database into the store, and sends the
// user back to sign-in when it is missing or unreadable. A locked or closed database is left
// alone: the lock screen is asking for the password, or a restore is swapping the file. A read that a newer one overtook, or that ran while the
// record in the store was changed (a save keeping the server's answer), is not put in the store:
// it may hold the record as it was before, and the store's copy is also written back to the
// local database. The area is drawn at once with the record the sign-in put in the store, and a
// read that finds it unchanged changes nothing: setting it again would draw the frame once more
// and write the same record back, in the frame right after the area's first.
import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { readStoredAuth } from '../../auth/storedAuth';
import { DB } from '../../db';
import { isClosedError, isLockedError } from '../../db/errors';
import { useOptionalSyncEngine } from '../../sync/SyncEngineProvider';
import {
  idOf,
  notificationPayload,
  setNotification,
  useAppDispatch,
  useAppStore,
  type StoredRecord,
} from '../../ui/store';
import type { OwnRecordSpec } from './ownRecordSpecs';
import { sameData } from '../../ui/data/sameData';

/** The user's own record as the store holds it, when it is this user's. */
function heldOwnRecord(spec: OwnRecordSpec, held: unknown): StoredRecord | null {
  const auth = readStoredAuth();
  if (!auth || !held || typeof held !== 'object') return null;
  const record = held as StoredRecord;
  return idOf(record) === auth.id ? spec.prepare(record) : null;
}

export function useOwnRecord(spec: OwnRecordSpec): StoredRecord | null {
  const store = useAppStore();
  const [record, setRecord] = useState(() => heldOwnRecord(spec, spec.held(store.getState())));
  const engine = useOptionalSyncEngine();
  const navigate = useNavigate();
  const dispatch = useAppDispatch();

  useEffect(() => {
    let live = true;
    let newest = 0;
    const auth = readStoredAuth();
    if (!auth) {
      navigate(spec.noUserRoute, { replace: true });
      return;
    }
    const leave = (to: string, message: string) => {
      navigate(to, { replace: true });
      dispatch(setNotification(notificationPayload('error', message)));
    };
    const load = async (): Promise<void> => {
      const mine = ++newest;
      const heldBefore = spec.held(store.getState());
      try {
        const found = (await DB.get(spec.store, auth.id)) as StoredRecord | null;
        if (!live || mine !== newest) return;
        if (spec.held(store.getState()) !== heldBefore) return load();
        if (!found) return leave(spec.signInRoute, spec.missing);
        if (found._decryptionFailed) return leave(spec.signInRoute, spec.unreadable);
        const prepared = spec.prepare(found);
        setRecord((shown) => (sameData(shown, prepared) ? shown : prepared));
        if (!sameData(prepared, heldOwnRecord(spec, heldBefore))) dispatch(spec.action(prepared));
      } catch (error) {
        // Locked, the lock screen asks for the password; closed, the file is being swapped (a
        // restore, which reloads the page when it is done) and the user stays where they are.
        if (!live || mine !== newest || isLockedError(error) || isClosedError(error)) return;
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
  }, [spec, engine, navigate, dispatch, store]);

  return record;
}
