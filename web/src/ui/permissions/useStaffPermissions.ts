import { useQuery } from '@apollo/client';
import { useEffect, useMemo } from 'react';
import { MY_STAFF_PERMISSIONS } from '../../sync/operations/accountDocuments';
import { useAppSelector } from '../store';
import {
  holdsAny,
  readCachedPermissions,
  resolvePermissions,
  writeCachedPermissions,
  type PermissionNeed,
} from './staffPermissions';

export type StaffRole = 'teacher' | 'staff';

export interface StaffPermissions {
  permissions: string[];
  has: (need: PermissionNeed) => boolean;
  loading: boolean;
}

function useOwnRecord(role: StaffRole): Record<string, unknown> {
  return useAppSelector((state) =>
    role === 'teacher' ? state.teacher.teacher : state.nonTeachingStaff.nonTeachingStaff,
  ) as Record<string, unknown>;
}

/** The delegated screens' permissions; the last server list survives restarts and offline use. */
export function useStaffPermissions(
  role: StaffRole,
  storage: Storage = localStorage,
): StaffPermissions {
  const record = useOwnRecord(role);
  const id = typeof record?.id === 'string' && record.id ? record.id : null;
  const { data, loading: querying } = useQuery(MY_STAFF_PERMISSIONS, {
    fetchPolicy: 'cache-and-network',
    errorPolicy: 'ignore',
  });
  const answer = data?.myStaffPermissions;

  useEffect(() => {
    if (Array.isArray(answer)) writeCachedPermissions(storage, id, answer);
  }, [answer, id, storage]);

  return useMemo(() => {
    const resolved = resolvePermissions([
      answer,
      readCachedPermissions(storage, id),
      record?.effectivePermissions,
      record?.permissions,
    ]);
    const permissions = resolved ?? [];
    return {
      permissions,
      has: (need: PermissionNeed) => holdsAny(permissions, need),
      loading: querying && answer === undefined && resolved === null,
    };
  }, [answer, id, record, querying, storage]);
}
