// Everything My Schedule reads: the server's week, load and attendance rate, the week built
// from this computer's timetables when the server's is missing, and today's check-in records.
import { useQuery } from '@apollo/client';
import { useLiveSubscription } from '@/ui/data/useLiveSubscription';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { DB } from '@/db';
import { GET_TEACHER_SCHEDULE } from '@/sync/operations/scheduleDocuments';
import {
  CHECK_IN_TO_PERIOD,
  GET_PERIOD_ATTENDANCES,
  GET_TEACHER_ATTENDANCE_RATE,
  GET_TEACHER_WORKLOAD,
  MATERIALIZE_DAY_ATTENDANCE,
  ON_PERIOD_ATTENDANCE_UPDATED,
} from '../api/scheduleDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { useNotify } from '@/ui/kit';
import { useSchoolDayToday } from '@/ui/schedule';
import { useAppSelector } from '@/ui/store/hooks';
import {
  scheduleFromStores,
  todayOf,
  todaysClasses,
  type LocalStores,
  type PeriodAttendanceRecord,
  type TeacherSchedule,
  type TodaySlot,
} from '../mySchedule';

export interface Workload {
  totalPeriods?: number | null;
  totalHours?: number | null;
  byDay?: Array<{ day: string; hours: number }> | null;
}

export interface AttendanceRate {
  present?: number | null;
  absent?: number | null;
  excused?: number | null;
  cancelled?: number | null;
  scheduled?: number | null;
  rate?: number | null;
}

const LOCAL_STORES = ['timetables', 'class_sections', 'classes', 'subjects'] as const;

function useLocalStores(enabled: boolean): LocalStores | null {
  const [stores, setStores] = useState<LocalStores | null>(null);
  const engine = useOptionalSyncEngine();
  const [pulls, setPulls] = useState(0);
  useEffect(() => {
    if (!engine) return;
    const pulled = () => setPulls((n) => n + 1);
    engine.on('syncComplete', pulled);
    return () => {
      engine.off('syncComplete', pulled);
    };
  }, [engine]);
  useEffect(() => {
    if (!enabled) return;
    let live = true;
    void Promise.all(LOCAL_STORES.map((store) => DB.getAll(store)))
      .then(([timetables, classSections, classes, subjects]) => {
        if (live) setStores({ timetables, classSections, classes, subjects });
      })
      .catch((err: unknown) => {
        console.error('[My Schedule] local timetables could not be read:', err);
        if (live) setStores({ timetables: [], classSections: [], classes: [], subjects: [] });
      });
    return () => {
      live = false;
    };
  }, [enabled, pulls]);
  return stores;
}

export function useMySchedule(now: () => Date) {
  const online = useIsOnline();
  const notify = useNotify();
  const teacherId = useAppSelector(
    (state) => ((state.teacher.teacher as { id?: string } | null)?.id ?? null) as string | null,
  );
  const network = { skip: !online, fetchPolicy: 'cache-and-network' as const };
  // Offline the load and the rate show what this session last read; the week comes from this
  // computer's timetables instead.
  const cached = online ? network : { fetchPolicy: 'cache-only' as const };
  const scheduleQuery = useQuery(GET_TEACHER_SCHEDULE, network);
  const workloadQuery = useQuery(GET_TEACHER_WORKLOAD, cached);
  const rateQuery = useQuery(GET_TEACHER_ATTENDANCE_RATE, cached);
  const serverSchedule = online ? (scheduleQuery.data?.teacherSchedule ?? null) : null;
  const failed = !!scheduleQuery.error;
  const useLocal = !serverSchedule && (!online || failed);
  const local = useLocalStores(useLocal);
  const schedule: TeacherSchedule | null = useMemo(() => {
    if (serverSchedule) return serverSchedule;
    if (!useLocal || !local || !teacherId) return null;
    return scheduleFromStores(local, teacherId);
  }, [serverSchedule, useLocal, local, teacherId]);

  const closed = useSchoolDayToday(online, now);
  const { weekday, date } = todayOf(now());
  const dayRuns = online && !!weekday && !!teacherId && !closed;
  const [records, setRecords] = useState<PeriodAttendanceRecord[]>([]);
  const [materialize] = useServerMutation(MATERIALIZE_DAY_ATTENDANCE);
  const dayQuery = useQuery(GET_PERIOD_ATTENDANCES, { skip: true, fetchPolicy: 'network-only' });
  const termId = schedule?.term?.id ?? null;
  const refetchDay = useCallback(async () => {
    if (!dayRuns) return;
    const input: Record<string, unknown> = { dateFrom: date, dateTo: date };
    if (termId) input.term = termId;
    try {
      const result = await dayQuery.refetch({ input });
      setRecords(result.data?.periodAttendances?.items ?? []);
    } catch (err) {
      console.error("[My Schedule] today's check-in records could not be read:", err);
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps -- refetch is stable per query
  }, [dayRuns, date, termId]);

  useEffect(() => {
    if (!dayRuns) {
      setRecords([]);
      return;
    }
    let live = true;
    void materialize({ variables: { date } })
      .catch(() => undefined)
      .then(() => (live ? refetchDay() : undefined));
    return () => {
      live = false;
    };
  }, [dayRuns, date, materialize, refetchDay]);

  const refetchAfterChange = useCallback(() => {
    void refetchDay();
    if (online) void rateQuery.refetch().catch(() => undefined);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- refetch is stable per query
  }, [refetchDay, online]);

  useLiveSubscription(ON_PERIOD_ATTENDANCE_UPDATED, {
    variables: { teacherId: teacherId ?? '' },
    skip: !online || !teacherId,
    onData: () => refetchAfterChange(),
  });

  const [checkIn] = useServerMutation<{ checkInToPeriod?: { id: string; status: string } }>(
    CHECK_IN_TO_PERIOD,
  );
  const [checkingIn, setCheckingIn] = useState<string | null>(null);
  const checkInTo = useCallback(
    async (item: TodaySlot, key: string) => {
      if (!online) return;
      if (!item.record) {
        notify('error', "This lesson isn't set up for today yet. Try again in a moment.");
        void refetchDay();
        return;
      }
      setCheckingIn(key);
      try {
        await checkIn({ variables: { input: { periodAttendance: item.record.id } } });
        notify('success', 'Checked in.');
      } catch (err) {
        const message = err instanceof Error && err.message ? err.message : "Couldn't check in.";
        notify('error', message);
      } finally {
        setCheckingIn(null);
        refetchAfterChange();
      }
    },
    [online, notify, refetchDay, checkIn, refetchAfterChange],
  );

  const today = closed || !weekday ? [] : todaysClasses(schedule, weekday, records);
  return {
    online,
    schedule,
    loading: online && scheduleQuery.loading && !schedule,
    failed,
    closed,
    weekday,
    today,
    workload: workloadQuery.data?.teacherWorkload ?? null,
    workloadLoading: online && workloadQuery.loading && !workloadQuery.data,
    rate: rateQuery.data?.teacherAttendanceRate ?? null,
    rateLoading: online && rateQuery.loading && !rateQuery.data,
    checkingIn,
    checkIn: checkInTo,
  };
}
