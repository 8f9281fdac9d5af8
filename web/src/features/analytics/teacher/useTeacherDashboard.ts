// Everything the teacher dashboard reads: the teacher's own stores on this computer (each
// fetched once from the server when it is still empty), their staff attendance kept in step
// while online, and the server's week, activity log and school-day state.
import { useQuery } from '@apollo/client';
import { useCallback, useEffect, useMemo } from 'react';
import { GET_TEACHER_SCHEDULE } from '@/sync/operations/scheduleDocuments';
import { GET_TEACHER_ACTIVITY_LOG } from '../api/scheduleDocuments';
import { useSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useFetchWhenEmpty } from '@/ui/data/useFetchWhenEmpty';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useStoreSynced } from '@/ui/data/useStoreSynced';
import { useSchoolDayToday } from '@/ui/schedule';
import { useAppSelector } from '@/ui/store/hooks';

type Rec = Record<string, unknown>;

export const ACTIVITY_LIMIT = 20;

const ACTIVE_CLASSES = { status: 'ACTIVE' };

const idText = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  if (v && typeof v === 'object') return idText((v as Rec).id);
  return null;
};

/** The teacher's own class section: the record's class, else its class-section id. */
export function ownClassId(teacher: Rec | null): string | null {
  if (!teacher) return null;
  return idText(teacher.class) ?? idText(teacher.classSectionId) ?? idText(teacher.classSection);
}

export function useTeacherDashboard(now: () => Date) {
  const teacher = useAppSelector((state) => (state.teacher.teacher as Rec | null) ?? null);
  const teacherId = idText(teacher?.id);
  const schoolId = idText(teacher?.schoolId) ?? idText(teacher?.school);
  const classId = ownClassId(teacher);
  const known = !!teacherId;
  const online = useIsOnline();
  const engine = useSyncEngine();

  const sets = useLoadFromDB({ store: 'questions_with_details', pageSize: 200, enabled: known });
  const byStatus = (status: string) => ({ store: 'questions', filters: { status }, pageSize: 1 });
  const pending = useLoadFromDB({ ...byStatus('PENDING'), enabled: known });
  const approved = useLoadFromDB({ ...byStatus('APPROVED'), enabled: known });
  const disapproved = useLoadFromDB({ ...byStatus('DISAPPROVED'), enabled: known });
  const classes = useLoadFromDB({
    store: 'classes',
    filters: ACTIVE_CLASSES,
    pageSize: 200,
    enabled: known,
  });
  const mine = useMemo(() => ({ teacherId: teacherId ?? '' }), [teacherId]);
  const attendance = useLoadFromDB({
    store: 'staff_attendance',
    filters: useMemo(() => ({ staffId: teacherId ?? '' }), [teacherId]),
    pageSize: 365,
    orderBy: 'date DESC',
    enabled: known,
  });
  const assignments = useLoadFromDB({
    store: 'assignments',
    filters: mine,
    pageSize: 200,
    orderBy: 'updated_at DESC',
    enabled: known,
  });
  const lessonNotes = useLoadFromDB({
    store: 'lesson_notes',
    filters: mine,
    pageSize: 1,
    enabled: known,
  });
  const students = useLoadFromDB({
    store: 'students',
    filters: useMemo(() => ({ classId: classId ?? '' }), [classId]),
    pageSize: 200,
    enabled: known && !!classId,
  });

  const mineOnServer = useMemo(
    () => ({ school: schoolId, teacher: teacherId }),
    [schoolId, teacherId],
  );
  useFetchWhenEmpty('questions', mineOnServer, sets, { enabled: known });
  useFetchWhenEmpty('assignments', mineOnServer, assignments, { enabled: known });
  useFetchWhenEmpty(
    'students',
    useMemo(() => ({ school: schoolId, class: classId }), [schoolId, classId]),
    students,
    { enabled: known && !!classId },
  );

  const reloadAttendance = attendance.reload;
  const attendanceSynced = useCallback(() => void reloadAttendance(), [reloadAttendance]);
  useStoreSynced('staff_attendance', attendanceSynced);
  useEffect(() => {
    if (!online || !known) return;
    engine.syncOne('staff_attendance').catch((err: unknown) => {
      console.error('[TeacherDashboard] staff_attendance sync failed:', err);
    });
  }, [online, known, engine]);

  const schedule = useQuery(GET_TEACHER_SCHEDULE, {
    fetchPolicy: 'cache-and-network',
    errorPolicy: 'ignore',
    skip: !known,
  });
  const activity = useQuery(GET_TEACHER_ACTIVITY_LOG, {
    variables: { limit: ACTIVITY_LIMIT },
    fetchPolicy: 'cache-and-network',
    errorPolicy: 'ignore',
    skip: !known,
  });
  const closed = useSchoolDayToday(known, now);

  return {
    teacher,
    classId,
    online,
    sets,
    setTotals: {
      pending: pending.total,
      approved: approved.total,
      disapproved: disapproved.total,
      read: pending.firstReadDone && approved.firstReadDone && disapproved.firstReadDone,
    },
    classes: classes.items as Rec[],
    attendance,
    assignments,
    lessonNotes,
    students,
    schedule: schedule.data?.teacherSchedule ?? null,
    scheduleLoading: schedule.loading && !schedule.data,
    activityLog: activity.data?.teacherActivityLog ?? [],
    closed,
  };
}
