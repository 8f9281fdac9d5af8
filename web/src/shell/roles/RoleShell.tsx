// A role area: only its own signed-in role may enter; its database is open (after a reload
// without a key, so the lock screen asks for the password); its engine runs around the layout.
import { useApolloClient } from '@apollo/client';
import { useEffect, useLayoutEffect, useRef, useState, type ComponentType } from 'react';
import { shallowEqual } from 'react-redux';
import { useNavigate } from 'react-router-dom';
import { readStoredAuth, type StoredAuth } from '../../auth/storedAuth';
import { ROLES, type RoleKey } from '@tvh/common/config/roles';
import { DB } from '../../db';
import { openRoleDatabase } from '../../db/roleDatabase';
import type { SyncConfigEntry } from '../../sync/engine/types';
import { holdRequestsForNextFrame } from '../../sync/firstFrameRequests';
import {
  adminSyncConfigs,
  staffSyncConfigs,
  teacherSyncConfigs,
} from '../../sync/operations/library';
import { SyncEngineProvider, type ProviderClient } from '../../sync/SyncEngineProvider';
import { useRequestTrackers } from '../../sync/requestTrackers';
import {
  idOf,
  notificationPayload,
  setNotification,
  useAppDispatch,
  useAppSelector,
  type RootState,
} from '../../ui/store';
import { OfflineImageUploader } from '../../ui/images/OfflineImageUploader';
import { SyncMessages } from '../../ui/sync/SyncMessages';
import { AdminLayout, StaffLayout, TeacherLayout } from '../layouts/RoleLayout';
import { OWN_RECORD_SPECS } from '../layouts/ownRecordSpecs';
import { DamagedDatabaseSlot, LockScreenSlot } from '../signInSlots';

export const ENGINE_INTERVAL_MS = 3_600_000;

interface ShellSpec {
  configs(): SyncConfigEntry[];
  Layout: ComponentType;
  /** The own record's id and school id, from the store. */
  ids(state: RootState): { id: string | null; school: string | null };
}

const SHELLS: Readonly<Record<RoleKey, ShellSpec>> = {
  admin: {
    configs: adminSyncConfigs,
    Layout: AdminLayout,
    ids: (s) => ({ id: idOf(s.school.school), school: idOf(s.school.school) }),
  },
  teacher: {
    configs: teacherSyncConfigs,
    Layout: TeacherLayout,
    ids: (s) => ({
      id: idOf(s.teacher.teacher),
      school: idOf(s.teacher.teacher.schoolId) ?? idOf(s.teacher.teacher.school),
    }),
  },
  'non-teaching-staff': {
    configs: staffSyncConfigs,
    Layout: StaffLayout,
    ids: (s) => ({
      id: idOf(s.nonTeachingStaff.nonTeachingStaff),
      school: idOf(s.nonTeachingStaff.nonTeachingStaff.school),
    }),
  },
};

/**
 * Sends a visitor without the area's role to the role's sign-in page, once. Someone signed in
 * as another role is told why; someone signed out just gets the sign-in page.
 */
function WrongRole({ role, signedIn }: { role: RoleKey; signedIn: boolean }) {
  const navigate = useNavigate();
  const dispatch = useAppDispatch();
  const done = useRef(false);
  useEffect(() => {
    if (done.current) return;
    done.current = true;
    navigate(ROLES[role].signInRoute, { replace: true });
    if (signedIn)
      dispatch(setNotification(notificationPayload('error', OWN_RECORD_SPECS[role].missing)));
  }, [role, signedIn, navigate, dispatch]);
  return null;
}

/** Opens the role's database without a key when none is open (a reload loses it). */
function useRoleDatabase(role: RoleKey, userId: string): 'opening' | 'open' | 'failed' {
  const [state, setState] = useState<'opening' | 'open' | 'failed'>(() =>
    DB._getDb() ? 'open' : 'opening',
  );
  useEffect(() => {
    if (state !== 'opening') return;
    let live = true;
    openRoleDatabase(DB, role, userId).then(
      () => live && setState('open'),
      (error: unknown) => {
        console.error('[RoleShell] could not open the local database:', error);
        if (live) setState('failed');
      },
    );
    return () => {
      live = false;
    };
  }, [state, role, userId]);
  return state;
}

function OpenArea({ role, auth }: { role: RoleKey; auth: StoredAuth }) {
  const spec = SHELLS[role];
  const database = useRoleDatabase(role, auth.id);
  const client = useApolloClient() as unknown as ProviderClient;
  const trackers = useRequestTrackers();
  // Compared field by field: the selector makes a new object on every store change, and the
  // whole area would be drawn again for each (every notice, every sync message).
  const ids = useAppSelector(spec.ids, shallowEqual);
  const navigate = useNavigate();
  const dispatch = useAppDispatch();
  const [configs] = useState(spec.configs);

  // The area's first frame is drawn before the reads its screens start go out: their answers
  // would otherwise be drawn before the frame after it.
  useLayoutEffect(() => {
    if (database === 'open') holdRequestsForNextFrame();
  }, [database]);

  useEffect(() => {
    if (database !== 'failed') return;
    navigate('/login', { replace: true });
    dispatch(setNotification(notificationPayload('error', OWN_RECORD_SPECS[role].loadFailed)));
  }, [database, role, navigate, dispatch]);

  if (database !== 'open') return null;
  const { Layout } = spec;
  return (
    <SyncEngineProvider
      client={client}
      configs={configs}
      auth={{ id: ids.id ?? auth.id, type: role }}
      school={ids.school}
      intervalMs={ENGINE_INTERVAL_MS}
      maxRetries={3}
      pageSize={50}
      liveLink={trackers?.liveLink}
    >
      <SyncMessages />
      <OfflineImageUploader role={role} />
      <Layout />
      <div data-slot="lock-screen" data-role={role}>
        <LockScreenSlot role={role} />
      </div>
      <DamagedDatabaseSlot role={role} />
    </SyncEngineProvider>
  );
}

export function RoleShell({ role }: { role: RoleKey }) {
  // Read once: the area decides who may enter when it is entered.
  const [auth] = useState(readStoredAuth);
  if (!auth || auth.type !== role) return <WrongRole role={role} signedIn={!!auth} />;
  return <OpenArea role={role} auth={auth} />;
}

export const AdminShell = () => <RoleShell role="admin" />;
export const TeacherShell = () => <RoleShell role="teacher" />;
export const StaffShell = () => <RoleShell role="non-teaching-staff" />;
