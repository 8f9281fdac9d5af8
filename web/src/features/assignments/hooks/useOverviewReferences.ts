// The overview's reference lists from the local stores: teachers, subjects, terms and classes,
// read again whenever a sync brings any of them (a class's name may arrive after its section).
import { useCallback, useEffect, useState } from 'react';
import { DB } from '@/db';
import { latestRead } from '@/ui/data/latestRead';
import { useStoreSynced } from '@/ui/data/useStoreSynced';
import { classOptions, type ClassOption } from '../model/overviewQuery';

type Row = Record<string, unknown>;

export interface OverviewReferences {
  teachers: Row[];
  subjects: Row[];
  terms: Row[];
  classes: ClassOption[];
}

const NONE: OverviewReferences = { teachers: [], subjects: [], terms: [], classes: [] };
const REFERENCE_STORES = ['teachers', 'subjects', 'terms', 'class_sections', 'classes'];

export function useOverviewReferences(version: number) {
  const [refs, setRefs] = useState<OverviewReferences>(NONE);
  // Syncs of several stores start reads side by side; only the latest one's answer is shown.
  const [beginLoad] = useState(latestRead);
  const load = useCallback(async () => {
    const isLatest = beginLoad();
    try {
      const [teachers, subjects, terms, sections] = (await Promise.all([
        DB.getAll('teachers'),
        DB.getAll('subjects'),
        DB.getAll('terms'),
        DB.getAll('class_sections_with_details'),
      ])) as Row[][];
      if (isLatest()) setRefs({ teachers, subjects, terms, classes: classOptions(sections) });
    } catch (err) {
      console.error('[AdminAssignments] loadRefData failed:', err);
    }
  }, [beginLoad]);
  useEffect(() => {
    void load();
  }, [load, version]);
  const reload = useCallback(() => void load(), [load]);
  useStoreSynced(REFERENCE_STORES, reload);
  return refs;
}
