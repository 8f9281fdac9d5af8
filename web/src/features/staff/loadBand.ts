// A teacher's weekly teaching load in periods, as a band with its colour and words.
import { NOT_SET } from './components/DetailParts';

export interface LoadBand {
  band: string;
  color: string;
  text: string;
}

const BANDS: readonly (LoadBand & { upTo: number })[] = [
  { upTo: 25, band: 'Excellent', color: '#059669', text: 'Healthy workload' },
  { upTo: 30, band: 'Good', color: '#2563EB', text: 'Heavy but manageable' },
  { upTo: 34, band: 'Satisfactory', color: '#D97706', text: 'Monitor for overload' },
  { upTo: 40, band: 'Needs Attention', color: '#EA580C', text: 'Excessive workload' },
  { upTo: 50, band: 'Critical', color: '#DC2626', text: 'Unsustainable workload' },
];

const INVALID: LoadBand = { band: 'invalid', color: '#64748B', text: '' };

/** A missing load counts as 0; a load outside 0 to 50 has no band text. */
export function teachingLoadBand(load: unknown): LoadBand {
  const value = load === null || load === undefined || load === '' ? 0 : Number(load);
  if (!Number.isFinite(value) || value < 0 || value > 50) return INVALID;
  const found = BANDS.find((b) => value <= b.upTo)!;
  return { band: found.band, color: found.color, text: found.text };
}

export const EMPLOYMENT_CHIPS: Record<string, { label: string; color: string; icon: string }> = {
  FULL_TIME: { label: 'Full Time', color: '#7C3AED', icon: '⚡' },
  CONTRACT: { label: 'Contract', color: '#D97706', icon: '✏' },
  PART_TIME: { label: 'Part Time', color: '#2563EB', icon: '📤' },
};

/** A record without an employment type says so, as its profile does: it is not assumed. */
export function employmentChip(type: unknown): { label: string; color: string; icon: string } {
  const key = typeof type === 'string' ? type : '';
  return EMPLOYMENT_CHIPS[key] ?? { label: key || NOT_SET, color: '#64748B', icon: '●' };
}
