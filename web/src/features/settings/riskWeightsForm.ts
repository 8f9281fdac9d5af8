// The risk weights form: four sliders that must add up to 100.
import type { RiskWeightsInput } from '@tvh/common/riskWeights/riskWeights';

export type WeightKey =
  | 'attendanceWeight'
  | 'gradeWeight'
  | 'disciplinaryWeight'
  | 'engagementWeight';
export type RiskWeightsForm = Record<WeightKey, number>;

export const START_WEIGHTS: RiskWeightsForm = {
  attendanceWeight: 40,
  gradeWeight: 40,
  disciplinaryWeight: 20,
  engagementWeight: 0,
};

export const WEIGHT_SLIDERS: readonly {
  key: WeightKey;
  label: string;
  min: number;
  max: number;
}[] = [
  { key: 'attendanceWeight', label: 'Attendance', min: 10, max: 60 },
  { key: 'gradeWeight', label: 'Grade decline', min: 10, max: 60 },
  { key: 'disciplinaryWeight', label: 'Disciplinary history', min: 10, max: 60 },
  {
    key: 'engagementWeight',
    label: 'Not using the student app (optional, 0 = off)',
    min: 0,
    max: 40,
  },
];

export const weightsTotal = (form: RiskWeightsForm) =>
  WEIGHT_SLIDERS.reduce((sum, s) => sum + form[s.key], 0);

export function totalLine(form: RiskWeightsForm): string {
  const total = weightsTotal(form);
  return total === 100
    ? `✓ Total: ${total} / 100`
    : `⚠ Total: ${total} / 100 — adjust the sliders until this reads 100`;
}

export function formOf(weights: RiskWeightsInput): RiskWeightsForm {
  return { ...START_WEIGHTS, ...weights, engagementWeight: weights.engagementWeight ?? 0 };
}
