import { describe, expect, it } from 'vitest';
import {
  analyticsChartView,
  chartJsConfig,
  CHART_PALETTE,
  OTHER_SLICE_COLOUR,
  type AnalyticsChartRecord,
} from './analyticsChartRules';

const labels = (n: number) => Array.from({ length: n }, (_, i) => `L${i + 1}`);
const counts = (n: number) => Array.from({ length: n }, (_, i) => i + 1);
const bar = (n: number, seriesCount = 1, extra: Partial<AnalyticsChartRecord> = {}) =>
  ({
    type: 'bar',
    title: 'Bars',
    labels: labels(n),
    series: Array.from({ length: seriesCount }, (_, s) => ({
      label: `S${s + 1}`,
      data: counts(n),
    })),
    ...extra,
  }) as AnalyticsChartRecord;
const doughnut = (values: number[]) =>
  ({
    type: 'doughnut',
    title: 'Ring',
    labels: labels(values.length),
    series: [{ label: 'Count', data: values }],
  }) as AnalyticsChartRecord;

describe('analytics chart rules', () => {
  it.each([
    ['12 labels lie sideways', bar(12), { horizontal: true, wide: true, height: 312 }],
    ['9 labels lie sideways', bar(9), { horizontal: true, height: 234 }],
    ['8 labels stand upright', bar(8), { horizontal: false, wide: false, height: 240 }],
    ['two series make rows taller', bar(12, 2), { horizontal: true, height: 374 }],
    ['a line of 12 labels stays upright', bar(12, 1, { type: 'line' }), { horizontal: false }],
    ['one series: no legend', bar(5, 1), { legend: false }],
    ['two series: a legend', bar(5, 2), { legend: true }],
    ['counts: axis from 0, open top', bar(5), { axis: { min: 0 } }],
    ['percent: axis 0 to 100', bar(5, 1, { percent: true }), { axis: { min: 0, max: 100 } }],
    ['upright labels may skip when crowded', bar(8), { autoSkip: true }],
    ['sideways charts show every label', bar(12), { autoSkip: false }],
  ])('%s', (_name, chart, expected) => {
    expect(analyticsChartView(chart)).toMatchObject(expected);
  });

  it('draws at most the first 8 series, coloured by the palette in order', () => {
    const view = analyticsChartView(bar(3, 10));
    expect(view.datasets.map((d) => d.label)).toEqual(
      Array.from({ length: 8 }, (_, i) => `S${i + 1}`),
    );
    expect(view.datasets.map((d) => d.colour)).toEqual([...CHART_PALETTE]);
  });

  it('reads a missing or broken value as 0', () => {
    const view = analyticsChartView({
      type: 'bar',
      title: 't',
      labels: ['a', 'b', 'c'],
      series: [{ label: 's', data: [4, Number.NaN] }],
    });
    expect(view.datasets[0].data).toEqual([4, 0, 0]);
  });

  it('a doughnut of 10 slices keeps the 7 largest and sums the rest into a grey "Other"', () => {
    const view = analyticsChartView(doughnut([5, 50, 1, 40, 2, 30, 3, 20, 4, 10]));
    expect(view.slices.map((s) => s.label)).toEqual([
      'L2',
      'L4',
      'L6',
      'L8',
      'L10',
      'L1',
      'L9',
      'Other',
    ]);
    const other = view.slices[7];
    expect(other.value).toBe(1 + 2 + 3);
    expect(other.colour).toBe(OTHER_SLICE_COLOUR);
    expect(view.slices.slice(0, 7).map((s) => s.colour)).toEqual(CHART_PALETTE.slice(0, 7));
    expect(view.legend).toBe(false);
  });

  it('a doughnut of 8 slices shows all 8 in their own order', () => {
    const view = analyticsChartView(doughnut([1, 2, 3, 4, 5, 6, 7, 8]));
    expect(view.slices.map((s) => s.label)).toEqual(labels(8));
    expect(view.slices.some((s) => s.colour === OTHER_SLICE_COLOUR)).toBe(false);
  });

  it('each slice shows its share of the total, rounded to a whole percent', () => {
    const view = analyticsChartView(doughnut([1, 2]));
    expect(view.slices.map((s) => [s.valueText, s.shareText])).toEqual([
      ['1', '(33%)'],
      ['2', '(67%)'],
    ]);
    const empty = analyticsChartView(doughnut([0, 0]));
    expect(empty.slices.map((s) => s.shareText)).toEqual([null, null]);
  });

  it('values show in en-NG with at most one decimal, "%" on percent charts', () => {
    const view = analyticsChartView({ ...doughnut([1234.56, 2]), percent: true });
    expect(view.slices[0].valueText).toBe('1,234.6%');
  });

  it('hands Chart.js the orientation, the axis ends and the cut-out', () => {
    const sideways = chartJsConfig(analyticsChartView(bar(12, 1, { percent: true })));
    expect(sideways.options).toMatchObject({
      indexAxis: 'y',
      scales: { x: { min: 0, max: 100 }, y: { ticks: { autoSkip: false } } },
      plugins: { legend: { display: false } },
    });
    const ring = chartJsConfig(analyticsChartView(doughnut([1, 2, 3])));
    expect(ring.options).toMatchObject({ cutout: '62%', plugins: { legend: { display: false } } });
    const tooltip = (
      chartJsConfig(analyticsChartView(bar(3, 2, { percent: true }))).options.plugins as {
        tooltip: { callbacks: { label: (i: unknown) => string } };
      }
    ).tooltip.callbacks.label({ dataset: { label: 'Rate' }, raw: 45.55 });
    expect(tooltip).toBe(' Rate: 45.6%');
  });
});
