import { describe, expect, it } from 'vitest';
import type { AnalyticsSection } from '../engine/types';
import { analyticsToCsv, detailFileName, exportBaseName } from './analyticsCsv';

const finance: AnalyticsSection = {
  key: 'finance',
  title: 'Fees and finance',
  tiles: [
    { label: 'Outstanding', value: '₦1,250,000', hint: 'Across 12 students' },
    { label: 'Collection rate', value: '—' },
  ],
  bests: [
    { label: 'Best class', name: 'JSS 1 A', value: '98%', tone: 'best' },
    { label: 'Owes the most', name: '=Ada Obi', value: '₦15,000', tone: 'worst' },
  ],
  charts: [
    {
      type: 'bar',
      title: 'Fees by class',
      labels: ['JSS 1', 'JSS 2'],
      series: [
        { label: 'Billed', data: [100, 200] },
        { label: 'Paid', data: [90] },
      ],
    },
  ],
  details: {},
};

describe('the analytics CSV file', () => {
  it('writes every tile, entry and chart value, and the filter last', () => {
    const lines = analyticsToCsv([finance], 'All sessions').split('\r\n');
    expect(lines).toEqual([
      'Section,Kind,Item,Value,Note',
      'Fees and finance,Number,Outstanding,1250000,Across 12 students',
      'Fees and finance,Number,Collection rate,,',
      'Fees and finance,Best,Best class,JSS 1 A,98%',
      "Fees and finance,Needs attention,Owes the most,'=Ada Obi,15000",
      'Fees and finance,Fees by class,JSS 1,100,Billed',
      'Fees and finance,Fees by class,JSS 1,90,Paid',
      'Fees and finance,Fees by class,JSS 2,200,Billed',
      'Fees and finance,Fees by class,JSS 2,0,Paid',
      ',,Filter,All sessions,',
    ]);
  });

  it.each([
    ['All sessions', 'analytics-', 'analytics-all-sessions'],
    ['2025/2026 · First Term', 'analytics-', 'analytics-2025-2026-first-term'],
    ['This term', 'my-analytics-', 'my-analytics-this-term'],
  ])('names "%s" files %s…', (label, prefix, expected) => {
    expect(exportBaseName(label, prefix)).toBe(expected);
  });

  it('names a detail table file after the page and the table', () => {
    expect(detailFileName(exportBaseName('2025/2026 · First Term'), 'Attendance by class')).toBe(
      'analytics-2025-2026-first-term-attendance-by-class.csv',
    );
  });
});
