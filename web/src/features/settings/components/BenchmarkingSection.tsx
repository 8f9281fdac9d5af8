// The settings page's cross-school benchmarking card: whether the school's figures join the
// anonymous averages of the schools of its country and education system. Saved at once; the
// answer goes into the school record's report preferences.
import { useBenchmarkOptIn } from '@/ui/benchmark/useBenchmarkOptIn';
import { useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { failureText } from '../hooks/useServerPanel';
import { SettingsCard } from './SettingsCard';
import { SwitchRow } from './SwitchRow';
import styles from './BenchmarkingSection.module.css';

const HINT =
  'See how your school compares to other schools in your country running the same education system — fully anonymized.';
const EXPLAINED =
  "Your school's numbers are never shown to any other school — only a combined average across every opted-in school in your country + education system is ever computed, and only once enough schools have opted in to keep that average anonymous. You can opt out at any time.";

export function BenchmarkingSection() {
  const notify = useNotify();
  const { settings, updateOptIn, savingOptIn } = useBenchmarkOptIn();
  const { optedIn, optedInAt } = settings;

  const change = async (next: boolean) => {
    try {
      const entry = await updateOptIn(next);
      notify(
        'success',
        entry.optedIn
          ? 'Opted in to cross-school benchmarking.'
          : 'Opted out of cross-school benchmarking.',
      );
    } catch (err) {
      notify('error', failureText(err, 'Failed to update benchmarking settings.'));
    }
  };

  return (
    <SettingsCard section="crossSchoolBenchmarking" title="Cross-School Benchmarking" hint={HINT}>
      <SwitchRow
        label="Opt in to cross-school benchmarking"
        hint={EXPLAINED}
        checked={optedIn}
        disabled={savingOptIn}
        onChange={(next) => void change(next)}
      />
      {optedIn && optedInAt ? (
        <p className={styles.since}>Opted in since {formatDate(optedInAt)}</p>
      ) : null}
    </SettingsCard>
  );
}
