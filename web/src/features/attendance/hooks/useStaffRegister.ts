// The administrator's register: the local copy of staff and their days, the server's figures
// while online, and marking a row.
import { useApolloClient, useQuery } from '@apollo/client';
import { useCallback, useMemo, useState } from 'react';
import {
  GET_STAFF_ATTENDANCE_STATS,
  UPDATE_STAFF_ATTENDANCE,
} from '../api/staffAttendanceDocuments';
import { MARK_STAFF_ATTENDANCE } from '@/sync/operations/staffAttendanceDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { dayKeyMidnightIso } from '@tvh/common/dates/utcDays';
import { failureText } from '@/ui/failureText';
import { useNotify, useSchoolId } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { statusWords } from '../staffAttendanceStatus';
import { staffIdOf, type RegisterRecord, type RegisterStaff } from '../staffRegisterFigures';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

export function useStaffRegister(dayKey: string) {
  const online = useIsOnline();
  const schoolId = useSchoolId('admin');
  const client = useApolloClient();
  const notify = useNotify();
  const [saving, setSaving] = useState<Set<string>>(() => new Set());

  const staff = useLoadFromDB<RegisterStaff & Record<string, unknown>>({
    store: 'staff',
    pageSize: 500,
  });
  const day = useLoadFromDB<RegisterRecord & Record<string, unknown>>({
    store: 'staff_attendance_with_details',
    filters: { date: dayKeyMidnightIso(dayKey) },
    pageSize: 500,
  });
  const all = useLoadFromDB<RegisterRecord & Record<string, unknown>>({
    store: 'staff_attendance_with_details',
    pageSize: 2000,
  });
  const stats = useQuery(GET_STAFF_ATTENDANCE_STATS, {
    variables: { schoolId: schoolId ?? '', startDate: dayKey, endDate: dayKey },
    skip: !online || !schoolId,
    fetchPolicy: 'network-only',
  });

  const byStaff = useMemo(() => {
    const map = new Map<string, RegisterRecord>();
    for (const r of day.items) if (!map.has(staffIdOf(r))) map.set(staffIdOf(r), r);
    return map;
  }, [day.items]);

  const reloadDay = day.reload;
  const reloadAll = all.reload;
  const refetchStats = stats.refetch;

  const mark = useCallback(
    async (person: RegisterStaff & Record<string, unknown>, status: string) => {
      const record = byStaff.get(person.id);
      setSaving((s) => new Set(s).add(person.id));
      try {
        const saved = record
          ? (
              await mutateOrThrow(client, UPDATE_STAFF_ATTENDANCE, {
                input: { id: record.id, status },
              })
            ).updateStaffAttendance
          : (
              await mutateOrThrow(client, MARK_STAFF_ATTENDANCE, {
                input: {
                  staffId: person.id,
                  date: dayKeyMidnightIso(dayKey),
                  status,
                  ...(schoolId ? { schoolId } : {}),
                },
              })
            ).markStaffAttendance;
        if (saved?.id) await keepServerCopy('staff_attendance', saved as never);
        notify('success', `${staffDisplayName(person)} marked ${statusWords(status)}`);
        await Promise.all([reloadDay(), reloadAll()]);
        if (online) void refetchStats().catch(() => undefined);
      } catch (err) {
        notify('error', failureText(err, 'Could not save attendance.'));
      } finally {
        setSaving((s) => {
          const next = new Set(s);
          next.delete(person.id);
          return next;
        });
      }
    },
    [byStaff, client, dayKey, notify, online, refetchStats, reloadAll, reloadDay, schoolId],
  );

  return {
    online,
    staff: staff.items,
    loading: staff.loading || day.loading,
    dayRecords: day.items,
    allRecords: all.items,
    byStaff,
    lateCount: stats.data?.adminStaffAttendanceStats?.lateCount ?? null,
    saving,
    mark,
  };
}
