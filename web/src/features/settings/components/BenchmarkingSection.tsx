// The settings page's cross-school benchmarking card: whether the school's figures join the
// anonymous averages of the schools of its country and education system. Saved at once; the
// answer goes into the school record's report preferences.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { mutateOrThrow } from '../../../ui/data/serverCall';
import { withoutTypenames } from '../../../ui/data/withoutTypenames';
import { formatDate, useNotify } from '../../../ui/kit';
import { useAppDispatch } from '../../../ui/store/hooks';
import { keepSchool } from '../../../ui/store/keepSchool';
import type { StoredRecord } from '../../../ui/store/records';
import { UPDATE_CROSS_SCHOOL_BENCHMARKING_OPT_IN } from '../../../sync/operations/oversightSettingsDocuments';
import { failureText } from '../hooks/useServerPanel';
import { SettingsCard } from './SettingsCard';
import { SwitchRow } from './SwitchRow';
import styles from './BenchmarkingSection.module.css';

const HINT =
  'See how your school compares to other schools in your country running the same education system — fully anonymized.';
const EXPLAINED =
  "Your school's numbers are never shown to any other school — only a combined average across every opted-in school in your country + education system is ever computed, and only once enough schools have opted in to keep that average anonymous. You can opt out at any time.";

interface OptIn {
  optedIn: boolean;
  optedInAt: string | null;
}

const asObject = (v: unknown): Record<string, unknown> =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : {};

/** The school record's opt-in; a record without one is not opted in. */
export function benchmarkingOptIn(school: StoredRecord): OptIn {
  const entry = asObject(asObject(school.reportPreferences).crossSchoolBenchmarking);
  return {
    optedIn: entry.optedIn === true,
    optedInAt: typeof entry.optedInAt === 'string' ? entry.optedInAt : null,
  };
}

export function BenchmarkingSection({ school }: { school: StoredRecord }) {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const notify = useNotify();
  const [saving, setSaving] = useState(false);
  const { optedIn, optedInAt } = benchmarkingOptIn(school);

  const change = async (next: boolean) => {
    setSaving(true);
    try {
      const data = await mutateOrThrow<{ updateCrossSchoolBenchmarkingOptIn: OptIn }>(
        client,
        UPDATE_CROSS_SCHOOL_BENCHMARKING_OPT_IN,
        { optedIn: next },
      );
      const entry = withoutTypenames(data.updateCrossSchoolBenchmarkingOptIn);
      const reportPreferences = {
        ...asObject(school.reportPreferences),
        crossSchoolBenchmarking: entry,
      };
      await dispatch(keepSchool({ reportPreferences } as StoredRecord, 'benchmarking'));
      notify(
        'success',
        entry.optedIn
          ? 'Opted in to cross-school benchmarking.'
          : 'Opted out of cross-school benchmarking.',
      );
    } catch (err) {
      notify('error', failureText(err, 'Failed to update benchmarking settings.'));
    } finally {
      setSaving(false);
    }
  };

  return (
    <SettingsCard section="crossSchoolBenchmarking" title="Cross-School Benchmarking" hint={HINT}>
      <SwitchRow
        label="Opt in to cross-school benchmarking"
        hint={EXPLAINED}
        checked={optedIn}
        disabled={saving}
        onChange={(next) => void change(next)}
      />
      {optedIn && optedInAt ? (
        <p className={styles.since}>Opted in since {formatDate(optedInAt)}</p>
      ) : null}
    </SettingsCard>
  );
}
