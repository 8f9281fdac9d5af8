// "My Attendance": the staff member's history from the server and the day's actions. Every
// action goes to the server; a teacher also keeps the returned record in the local store.
import { useApolloClient, useQuery } from '@apollo/client';
import { createContext, useCallback, useContext, useState } from 'react';
import {
  MARK_OWN_ATTENDANCE,
  MY_ATTENDANCE_HISTORY,
  STAFF_SIGN_IN,
  STAFF_SIGN_OUT,
} from '../api/staffAttendanceDocuments';
import { failureText } from '@/ui/failureText';
import { keepServerCopy } from '@/ui/data/keepServerCopy';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { utcMidnight } from '@tvh/common/dates/utcDays';
import { useNotify } from '@/ui/kit';
import { schoolIdOfStaff } from '@/ui/kit/useSchoolId';
import { useAppSelector } from '@/ui/store';
import { deviceLocation, type Locate } from '../deviceLocation';
import { signInFailureText, type AttendanceDay } from '../myAttendanceFigures';

export type AttendanceRole = 'teacher' | 'staff';

/** The position fix the page takes; a test provides its own. */
export const LocateContext = createContext<Locate>(() => deviceLocation());

export const HISTORY_INPUT = { limit: 365, page: 1, sortOrder: 'DESC' } as const;

type Loose = Record<string, unknown>;

export interface SchoolTimes {
  geofencingEnabled?: unknown;
  markLateAfter?: unknown;
  markAbsentAfter?: unknown;
  closeTime?: unknown;
}

function useOwnRecord(role: AttendanceRole): Loose | null {
  return useAppSelector((state) =>
    role === 'teacher' ? state.teacher.teacher : state.nonTeachingStaff.nonTeachingStaff,
  ) as Loose | null;
}

/** The school's staff attendance settings, when the own record carries them. */
export function settingsOf(own: Loose | null): SchoolTimes | null {
  const school = own?.school;
  if (!school || typeof school !== 'object') return null;
  const settings = (school as Loose).staffAttendanceSettings;
  return settings && typeof settings === 'object' ? (settings as SchoolTimes) : null;
}

export type Busy = null | 'Signing in…' | 'Signing out…' | 'Marking attendance…';

export function useMyAttendance(role: AttendanceRole) {
  const own = useOwnRecord(role);
  const staffId = typeof own?.id === 'string' ? own.id : '';
  const schoolId = schoolIdOfStaff(own);
  const client = useApolloClient();
  const notify = useNotify();
  const locate = useContext(LocateContext);
  const [busy, setBusy] = useState<Busy>(null);

  const history = useQuery(MY_ATTENDANCE_HISTORY, {
    variables: { input: HISTORY_INPUT },
    fetchPolicy: 'cache-and-network',
    skip: !staffId,
  });
  const records = history.data?.myAttendanceHistory?.items ?? [];
  const { refetch } = history;

  const keepLocal = useCallback(
    async (record: AttendanceDay | undefined) => {
      if (role !== 'teacher' || !record?.id) return;
      try {
        await keepServerCopy('staff_attendance', {
          id: record.id,
          ...(schoolId ? { school: { id: schoolId } } : {}),
          staff: { id: staffId },
          date: record.date,
          status: record.status,
          late: record.late,
          signInTime: record.signInTime,
          signOutTime: record.signOutTime,
          markedBy: record.markedBy,
          reason: record.reason,
          notes: record.notes,
        });
      } catch (err) {
        console.error('[TeacherAttendance] local save failed:', err);
      }
    },
    [role, schoolId, staffId],
  );

  const finish = useCallback(
    async (record: AttendanceDay | undefined, success: string) => {
      await keepLocal(record);
      await refetch().catch(() => undefined);
      notify('success', success);
    },
    [keepLocal, notify, refetch],
  );

  const signIn = useCallback(async () => {
    if (!staffId || !schoolId) return;
    setBusy('Signing in…');
    const fix = await locate();
    try {
      const data = await mutateOrThrow(client, STAFF_SIGN_IN, {
        input: { staffId, schoolId, ...(fix.location ? { location: fix.location } : {}) },
      });
      await finish(data.staffSignIn, 'Signed in successfully');
    } catch (err) {
      notify('error', signInFailureText(failureText(err, ''), fix.error));
    } finally {
      setBusy(null);
    }
  }, [client, finish, locate, notify, schoolId, staffId]);

  const signOut = useCallback(
    async (today: AttendanceDay | null) => {
      if (!today) return;
      setBusy('Signing out…');
      // Only signing in is checked against the school's grounds: the sign-out takes no position.
      try {
        const data = await mutateOrThrow(client, STAFF_SIGN_OUT, {
          input: { attendanceId: today.id },
        });
        await finish(data.staffSignOut, 'Signed out successfully');
      } catch (err) {
        notify('error', failureText(err, 'Sign out failed'));
      } finally {
        setBusy(null);
      }
    },
    [client, finish, notify],
  );

  /** True when the day was marked. */
  const markDay = useCallback(
    async (status: 'ON_LEAVE' | 'EXCUSED', reason: string): Promise<boolean> => {
      setBusy('Marking attendance…');
      try {
        const data = await mutateOrThrow(client, MARK_OWN_ATTENDANCE, {
          input: {
            staffId,
            status,
            ...(reason.trim() ? { reason: reason.trim() } : {}),
            date: utcMidnight().toISOString(),
            ...(schoolId ? { schoolId } : {}),
          },
        });
        await finish(data.markStaffAttendance, 'Attendance marked');
        return true;
      } catch (err) {
        notify('error', failureText(err, 'Failed to mark attendance'));
        return false;
      } finally {
        setBusy(null);
      }
    },
    [client, finish, notify, schoolId, staffId],
  );

  return {
    own,
    staffId,
    schoolId,
    settings: settingsOf(own),
    records,
    loading: history.loading && records.length === 0,
    busy,
    signIn,
    signOut,
    markDay,
  };
}
