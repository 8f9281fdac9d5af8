// Whether the school's figures join the cross-school averages: the `crossSchoolBenchmarking`
// entry of the school record's report preferences, changed on the server and kept here.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { UPDATE_CROSS_SCHOOL_BENCHMARKING_OPT_IN } from '../../sync/operations/oversightSettingsDocuments';
import { mutateOrThrow } from '../data/serverCall';
import { isPlainObject, withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { keepReportPreference } from '../school/keepReportPreference';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import type { StoredRecord } from '../store/records';

export interface BenchmarkOptIn {
  optedIn: boolean;
  optedInAt: string | null;
}

/** The school record's opt-in; a record without one is not opted in. */
export function benchmarkingOptIn(school: StoredRecord): BenchmarkOptIn {
  const prefs = isPlainObject(school.reportPreferences) ? school.reportPreferences : {};
  const entry = isPlainObject(prefs.crossSchoolBenchmarking) ? prefs.crossSchoolBenchmarking : {};
  return {
    optedIn: entry.optedIn === true,
    optedInAt: typeof entry.optedInAt === 'string' ? entry.optedInAt : null,
  };
}

export function useBenchmarkOptIn() {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const school = useAppSelector((s) => s.school.school);
  const [savingOptIn, setSavingOptIn] = useState(false);

  const updateOptIn = useCallback(
    async (optedIn: boolean): Promise<BenchmarkOptIn> => {
      setSavingOptIn(true);
      try {
        // The answer's type is also the stored preference's, whose fields the schema leaves open;
        // this save sets both.
        const data = await mutateOrThrow<{ updateCrossSchoolBenchmarkingOptIn: BenchmarkOptIn }>(
          client,
          UPDATE_CROSS_SCHOOL_BENCHMARKING_OPT_IN,
          { optedIn },
        );
        const entry = withoutTypenames(data.updateCrossSchoolBenchmarkingOptIn);
        await dispatch(keepReportPreference('crossSchoolBenchmarking', { ...entry }));
        return entry;
      } finally {
        setSavingOptIn(false);
      }
    },
    [client, dispatch],
  );

  return { settings: benchmarkingOptIn(school), updateOptIn, savingOptIn };
}
