import { describe, expect, it } from 'vitest';
import { employmentChip, teachingLoadBand } from './loadBand';

describe('teaching load bands', () => {
  it.each([
    [undefined, '#059669', 'Healthy workload'],
    [null, '#059669', 'Healthy workload'],
    [0, '#059669', 'Healthy workload'],
    [25, '#059669', 'Healthy workload'],
    [25.5, '#2563EB', 'Heavy but manageable'],
    [30, '#2563EB', 'Heavy but manageable'],
    [30.5, '#D97706', 'Monitor for overload'],
    [34, '#D97706', 'Monitor for overload'],
    [40, '#EA580C', 'Excessive workload'],
    [40.5, '#DC2626', 'Unsustainable workload'],
    [50, '#DC2626', 'Unsustainable workload'],
    [50.5, '#64748B', ''],
    [-0.5, '#64748B', ''],
  ])('%s periods → %s "%s"', (load, color, text) => {
    expect(teachingLoadBand(load)).toMatchObject({ color, text });
  });

  it('shows an unknown employment type unchanged, in grey with a dot', () => {
    expect(employmentChip('FULL_TIME')).toEqual({
      label: 'Full Time',
      color: '#7C3AED',
      icon: '⚡',
    });
    expect(employmentChip('INTERN')).toEqual({ label: 'INTERN', color: '#64748B', icon: '●' });
  });
});
