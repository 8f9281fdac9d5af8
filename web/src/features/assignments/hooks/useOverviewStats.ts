// The overview's counters, counted by the database over every assignment of the school (the
// list holds only a page of them).
import { useCallback, useEffect, useState } from 'react';
import { DB } from '@/db';

export interface CountBy {
  id: string | null;
  count: number;
}

export interface OverviewStats {
  total: number;
  published: number;
  draft: number;
  closed: number;
  archived: number;
  overdue: number;
  byTeacher: CountBy[];
  bySubject: CountBy[];
}

export const EMPTY_STATS: OverviewStats = {
  total: 0,
  published: 0,
  draft: 0,
  closed: 0,
  archived: 0,
  overdue: 0,
  byTeacher: [],
  bySubject: [],
};

const OF_SCHOOL = 'FROM assignments WHERE school_id = ? AND COALESCE(_deleted, 0) = 0';
const TOP = 10;

export async function overviewStats(schoolId: string, now: Date): Promise<OverviewStats> {
  const sql = DB._getDb();
  if (!sql) return EMPTY_STATS;
  const byStatus = await sql.select<{ status: string | null; n: number }>(
    `SELECT UPPER(COALESCE(status, '')) AS status, COUNT(*) AS n ${OF_SCHOOL} GROUP BY 1`,
    [schoolId],
  );
  const [{ n: overdue }] = await sql.select<{ n: number }>(
    `SELECT COUNT(*) AS n ${OF_SCHOOL} AND UPPER(status) = 'PUBLISHED' AND due_date IS NOT NULL AND due_date < ?`,
    [schoolId, now.toISOString()],
  );
  const top = (column: 'teacher_id' | 'subject_id') =>
    sql.select<{ id: string | null; n: number }>(
      `SELECT ${column} AS id, COUNT(*) AS n ${OF_SCHOOL} GROUP BY ${column} ORDER BY n DESC LIMIT ${TOP}`,
      [schoolId],
    );
  const [teachers, subjects] = await Promise.all([top('teacher_id'), top('subject_id')]);
  const of = (status: string) => byStatus.find((r) => r.status === status)?.n ?? 0;
  return {
    total: byStatus.reduce((sum, r) => sum + Number(r.n), 0),
    published: of('PUBLISHED'),
    draft: of('DRAFT'),
    closed: of('CLOSED'),
    archived: of('ARCHIVED'),
    overdue: Number(overdue),
    byTeacher: teachers.map((r) => ({ id: r.id, count: Number(r.n) })),
    bySubject: subjects.map((r) => ({ id: r.id, count: Number(r.n) })),
  };
}

/** Recounted whenever `version` changes (the list has been read again). */
export function useOverviewStats(schoolId: string | null, version: number, now: () => number) {
  const [stats, setStats] = useState<OverviewStats>(EMPTY_STATS);
  const recount = useCallback(async () => {
    if (!schoolId) return;
    try {
      setStats(await overviewStats(schoolId, new Date(now())));
    } catch (err) {
      console.error('[AdminAssignments] computeStats failed:', err);
    }
  }, [schoolId, now]);
  useEffect(() => {
    void recount();
  }, [recount, version]);
  return stats;
}
