// The overview's reference lists from the local stores: teachers, subjects, terms and classes.
import { useCallback, useEffect, useState } from 'react';
import { DB } from '../../../db';
import { classOptions, type ClassOption } from '../model/overviewQuery';

type Row = Record<string, unknown>;

export interface OverviewReferences {
  teachers: Row[];
  subjects: Row[];
  terms: Row[];
  classes: ClassOption[];
}

const NONE: OverviewReferences = { teachers: [], subjects: [], terms: [], classes: [] };

export function useOverviewReferences(version: number) {
  const [refs, setRefs] = useState<OverviewReferences>(NONE);
  const load = useCallback(async () => {
    try {
      const [teachers, subjects, terms, sections] = (await Promise.all([
        DB.getAll('teachers'),
        DB.getAll('subjects'),
        DB.getAll('terms'),
        DB.getAll('class_sections_with_details'),
      ])) as Row[][];
      setRefs({ teachers, subjects, terms, classes: classOptions(sections) });
    } catch (err) {
      console.error('[AdminAssignments] loadRefData failed:', err);
    }
  }, []);
  useEffect(() => {
    void load();
  }, [load, version]);
  return refs;
}
