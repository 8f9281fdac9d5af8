import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { MY_TIMETABLE_RECOVERY_ACCESS } from '@/sync/operations/staffAttendanceDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';

/** Whether the signed-in person may plan cover, asked of the server each time while online. */
export function useRecoveryAccess(online: boolean): boolean {
  const client = useApolloClient();
  const [canPlan, setCanPlan] = useState(false);
  useEffect(() => {
    if (!online) return;
    let alive = true;
    queryOrThrow(client, MY_TIMETABLE_RECOVERY_ACCESS).then(
      (res) => {
        const access = res.myTimetableRecoveryAccess;
        if (alive) setCanPlan(!!access?.enabled && !!access.canPlan);
      },
      () => alive && setCanPlan(false),
    );
    return () => {
      alive = false;
    };
  }, [client, online]);
  return online && canPlan;
}
