import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { ROLES, type RoleKey } from '@tvh/common/config/roles';
import type { DamagedDatabaseError } from '../../db/damagedFile';
import { useOptionalSyncEngine } from '../../sync/SyncEngineProvider';
import { FormContainer } from '../../ui/components/FormContainer';
import { useAppDispatch } from '../../ui/store/hooks';
import { notificationPayload, setNotification } from '../../ui/store/notificationSlice';
import { errorText } from '../serverAnswer';
import { leaveDamagedSession, STARTED_AGAIN } from '../leaveDamagedSession';
import { useOptionalClient } from '../useOptionalClient';
import { useSessionDeps } from '../useSessionDeps';
import { DamagedDatabaseNotice } from './DamagedDatabaseNotice';
import styles from './RoleLockScreen.module.css';

/**
 * Covers the role's area with the damage notice once a read or write finds the database file
 * damaged: what is on screen can no longer be trusted, and nothing more can be saved.
 */
export function DamagedDatabaseCover({ role }: { role: RoleKey }) {
  const deps = useSessionDeps();
  const engine = useOptionalSyncEngine();
  const client = useOptionalClient();
  const navigate = useNavigate();
  const dispatch = useAppDispatch();
  const [damaged, setDamaged] = useState<DamagedDatabaseError | null>(() => deps.db.damageFound());
  const [busy, setBusy] = useState(false);
  useEffect(() => {
    setDamaged(deps.db.damageFound());
    return deps.db.onDamaged(setDamaged);
  }, [deps]);
  if (!damaged) return null;

  const leave = (setAside: boolean) =>
    void (async () => {
      setBusy(true);
      try {
        await leaveDamagedSession(
          { ...deps, navigate: (path) => navigate(path), resetCache: () => client?.clearStore() },
          damaged,
          ROLES[role].signInRoute,
          { setAside, engine },
        );
        if (setAside) dispatch(setNotification(notificationPayload('info', STARTED_AGAIN)));
      } catch (err) {
        dispatch(setNotification(notificationPayload('error', errorText(err))));
        setBusy(false);
      }
    })();

  return (
    <FormContainer showForm opaque>
      <div className={styles.card}>
        <DamagedDatabaseNotice
          damaged={damaged}
          busy={busy}
          onStartAgain={() => leave(true)}
          onCancel={() => leave(false)}
        />
      </div>
    </FormContainer>
  );
}
