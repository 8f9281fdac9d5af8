// The settings page's risk weights card: how the parts of each student's risk score combine.
import { useEffect, useRef, useState } from 'react';
import { useNotify, useSchoolId } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { useRiskWeights } from '@/ui/riskWeights/useRiskWeights';
import { failureText } from '../hooks/useServerPanel';
import {
  START_WEIGHTS,
  WEIGHT_SLIDERS,
  formOf,
  totalLine,
  weightsTotal,
  type RiskWeightsForm,
} from '../riskWeightsForm';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';
import styles from './RiskWeightsSection.module.css';

const HINT =
  "Controls how attendance, grade decline, disciplinary history and (optionally) student-app activity combine into each student's risk score. Must sum to 100.";

export function RiskWeightsSection() {
  const schoolId = useSchoolId('admin');
  const notify = useNotify();
  const { weights, loading, saving, error, update } = useRiskWeights(schoolId);
  const [form, setForm] = useState<RiskWeightsForm>(START_WEIGHTS);
  const taken = useRef(false);

  // The server's weights are taken once, when they first arrive; later answers leave edits be.
  useEffect(() => {
    if (weights && !taken.current) {
      taken.current = true;
      setForm(formOf(weights));
    }
  }, [weights]);

  const save = async () => {
    try {
      const saved = await update(form);
      setForm(formOf(saved));
      notify('success', 'Risk weights updated.');
    } catch (err) {
      notify('error', failureText(err, 'Failed to update risk weights.'));
    }
  };

  const exact = weightsTotal(form) === 100;
  return (
    <SettingsCard
      section="riskWeights"
      title="Early-warning risk weights"
      hint={HINT}
      action={{
        label: saving ? 'Saving…' : 'Save weights',
        onClick: () => void save(),
        disabled: saving || loading || !exact,
      }}
    >
      <div className={styles.sliders}>
        {WEIGHT_SLIDERS.map((s) => (
          <label key={s.key} className={styles.slider}>
            <span className={styles.label}>{s.label}</span>
            <input
              type="range"
              min={s.min}
              max={s.max}
              step={1}
              value={form[s.key]}
              disabled={loading || saving}
              onChange={(e) => setForm({ ...form, [s.key]: Number(e.target.value) })}
            />
            <output className={styles.value}>{form[s.key]}</output>
          </label>
        ))}
      </div>
      <p className={exact ? styles.ok : styles.warn} role="status">
        {totalLine(form)}
      </p>
      {error ? <Note>{error}</Note> : null}
      {weights?.updatedAt ? (
        <p className={styles.updated}>Last updated {formatDate(weights.updatedAt)}</p>
      ) : null}
    </SettingsCard>
  );
}
