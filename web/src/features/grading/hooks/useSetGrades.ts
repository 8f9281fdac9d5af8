// All the marked scripts of one question set, with their encrypted answers and marking merged
// in from the store, reloaded whenever the sync engine brings grade records.
import { useCallback, useEffect, useState } from 'react';
import { DB } from '@/db';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useStoreSynced } from '@/ui/data/useStoreSynced';
import type { GradeRecord } from '../model/gradeTypes';

const PAGE = 100;

/** The rows with the store's answers and marking, which the view cannot show in the clear. */
export async function withEncryptedParts(rows: readonly GradeRecord[]): Promise<GradeRecord[]> {
  if (!rows.length) return [];
  const full = await DB.getMany(
    'grade_records',
    rows.map((r) => r.id),
  ).catch(() => []);
  const byId = new Map(full.map((r) => [String(r.id), r as Record<string, unknown>]));
  return rows.map((row) => {
    const stored = byId.get(row.id);
    return stored
      ? {
          ...row,
          submittedAnswers: (stored.submittedAnswers as GradeRecord['submittedAnswers']) ?? null,
          aiAnswers: (stored.aiAnswers as GradeRecord['aiAnswers']) ?? null,
        }
      : row;
  });
}

export function useSetGrades(setId: string | null) {
  const list = useLoadFromDB<GradeRecord>({
    store: 'grade_records_with_details',
    filters: { questionId: setId },
    pageSize: PAGE,
    orderBy: 'created_at ASC',
    enabled: !!setId,
  });
  const { items, hasMore, loading, loadMore, reload } = list;
  const [grades, setGrades] = useState<GradeRecord[]>([]);

  // Every page is read, not only the first hundred.
  useEffect(() => {
    if (hasMore && !loading) void loadMore();
  }, [hasMore, loading, loadMore, items.length]);

  useEffect(() => {
    let live = true;
    void withEncryptedParts(items).then((merged) => {
      if (live) setGrades(merged);
    });
    return () => {
      live = false;
    };
  }, [items]);

  const reloadGrades = useCallback(() => void reload(), [reload]);
  useStoreSynced('grade_records', reloadGrades);

  return {
    grades,
    loading: list.loading,
    loadingMore: hasMore,
    error: list.error,
    loaded: list.firstReadDone,
    reload,
  };
}
