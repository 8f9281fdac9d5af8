// The local records behind one student's score, read once when the details are opened.
import { useEffect, useState } from 'react';
import { DB, type Db } from '@/db';
import type { RiskEngagement, RiskIncident, RiskStats, SubjectTrend } from '../model/riskDetails';

export interface RiskDetailRecords {
  stats: RiskStats | null;
  trends: SubjectTrend[];
  records: RiskIncident[];
  engagement: RiskEngagement | null;
}

const parsed = (value: unknown): unknown => {
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value);
  } catch {
    return null;
  }
};

const orEmpty = <T>(read: Promise<T>, empty: T) => read.catch(() => empty);

export async function readRiskDetails(db: Db, studentId: string): Promise<RiskDetailRecords> {
  const [stats, trends, records, engagement] = await Promise.all([
    orEmpty(db.get('student_academic_stats', studentId), null),
    orEmpty(db.get('student_grade_trends', studentId), null),
    orEmpty(db.getByField('disciplinary_records', 'student_id', studentId), []),
    orEmpty(db.get('student_engagement', studentId), null),
  ]);
  const subjectTrends = parsed((trends as Record<string, unknown> | null)?.subjectGradeTrends);
  return {
    stats: (stats as RiskStats | null) ?? null,
    trends: Array.isArray(subjectTrends) ? (subjectTrends as SubjectTrend[]) : [],
    records: (records ?? []) as RiskIncident[],
    engagement: (engagement as RiskEngagement | null) ?? null,
  };
}

export function useRiskDetails(studentId: string, db: Db = DB) {
  const [data, setData] = useState<RiskDetailRecords | null>(null);
  const [error, setError] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    readRiskDetails(db, studentId)
      .then((d) => live && setData(d))
      .catch((err: unknown) => live && setError(err instanceof Error ? err.message : String(err)));
    return () => {
      live = false;
    };
  }, [db, studentId]);
  return { data, error };
}
