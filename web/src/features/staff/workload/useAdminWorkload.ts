// The teaching load of the current term: the server's ranking while it answers, else the
// figures of this computer's approved lessons. Opening a teacher brings their week the same way.
import { useLazyQuery, useQuery } from '@apollo/client';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { DB } from '@/db';
import {
  GET_SCHOOL_WORKLOAD_SUMMARY,
  GET_TEACHER_SCHEDULE_ADMIN,
} from '../api/adminLessonDocuments';
import { useAdminCurrentTerm } from '@/ui/sessions';
import {
  deviceWeek,
  deviceWorkloadRows,
  workloadStats,
  type TeacherWeek,
  type WorkloadRow,
} from './workloadFigures';

type Plain = Record<string, unknown>;

interface Summary {
  term?: { id: string; name?: string | null } | null;
  teachers?: WorkloadRow[] | null;
}

interface LocalData {
  teachers: Plain[];
  availability: Plain[];
  subjects: Plain[];
}

function useLocalLessons(): LocalData | null {
  const [local, setLocal] = useState<LocalData | null>(null);
  useEffect(() => {
    let live = true;
    Promise.all([DB.getAll('teachers'), DB.getAll('teacher_availability'), DB.getAll('subjects')])
      .then(([teachers, availability, subjects]) => {
        if (live) setLocal({ teachers, availability, subjects } as LocalData);
      })
      .catch((err: unknown) => {
        console.error('[useAdminWorkload] local load failed:', err);
      });
    return () => {
      live = false;
    };
  }, []);
  return local;
}

export function useAdminWorkload() {
  const { term } = useAdminCurrentTerm();
  const termId = term?.id ?? null;
  const query = useQuery<{ schoolWorkloadSummary?: Summary | null }>(GET_SCHOOL_WORKLOAD_SUMMARY, {
    variables: termId ? { term: termId } : {},
    fetchPolicy: 'cache-and-network',
  });
  const local = useLocalLessons();
  const summary = query.data?.schoolWorkloadSummary ?? null;
  const fromDevice = !summary && local !== null;

  const teachers = useMemo<WorkloadRow[]>(() => {
    if (summary) return summary.teachers ?? [];
    return local ? deviceWorkloadRows(local.teachers, local.availability) : [];
  }, [summary, local]);
  const stats = useMemo(() => workloadStats(teachers), [teachers]);

  const [activeTeacherId, setActiveTeacherId] = useState<string | null>(null);
  const [loadWeek, week] = useLazyQuery<{ teacherSchedule?: TeacherWeek | null }>(
    GET_TEACHER_SCHEDULE_ADMIN,
    { fetchPolicy: 'cache-and-network' },
  );
  const serverWeek = week.data?.teacherSchedule ?? null;

  const openTeacher = useCallback(
    (id: string) => {
      setActiveTeacherId(id);
      if (fromDevice) return;
      void loadWeek({ variables: { teacherId: id, ...(termId ? { term: termId } : {}) } });
    },
    [fromDevice, loadWeek, termId],
  );
  const closeTeacher = useCallback(() => setActiveTeacherId(null), []);

  const activeSchedule = useMemo<TeacherWeek | null>(() => {
    if (!activeTeacherId) return null;
    if (!fromDevice || !local)
      return serverWeek?.teacher?.id === activeTeacherId ? serverWeek : null;
    const row = teachers.find((t) => t.teacher.id === activeTeacherId);
    return row ? deviceWeek(row.teacher, local.availability, local.subjects) : null;
  }, [activeTeacherId, fromDevice, local, serverWeek, teachers]);

  return {
    summary,
    teachers,
    stats,
    loading: query.loading || (!summary && local === null),
    error: fromDevice ? null : (query.error ?? null),
    fromDevice,
    refetch: query.refetch,
    activeTeacherId,
    activeSchedule,
    scheduleLoading: !fromDevice && week.loading,
    openTeacher,
    closeTeacher,
  };
}
