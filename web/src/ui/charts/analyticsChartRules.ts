// How an analytics chart record is drawn, worked out in one pure step, so the drawing rules
// (orientation, size, axis ends, colours, the folded "Other" slice, the legend) are decided and
// tested without a canvas. The component only hands the result to Chart.js.

export type AnalyticsChartType = 'line' | 'bar' | 'doughnut';

export interface AnalyticsChartSeries {
  label: string;
  data: number[];
}

/** One chart of an analytics section: the same shape the sections and the server produce. */
export interface AnalyticsChartRecord {
  type: AnalyticsChartType;
  title: string;
  labels: string[];
  series: AnalyticsChartSeries[];
  /** The values are percentages. */
  percent?: boolean;
}

export const CHART_PALETTE = [
  '#2a78d6',
  '#eb6834',
  '#1baf7a',
  '#eda100',
  '#e87ba4',
  '#008300',
  '#4a3aa7',
  '#e34948',
] as const;
export const OTHER_SLICE_COLOUR = '#898781';
export const CHART_TEXT_COLOUR = '#0f172a';
export const CHART_TICK_COLOUR = '#64748b';
export const CHART_GRID_COLOUR = '#e2e8f0';

/** Past this many labels a bar chart lies on its side, and a doughnut folds its small slices. */
const MOST_UPRIGHT_LABELS = 8;
const MOST_SERIES = 8;
const KEPT_SLICES = 7;
const STANDARD_HEIGHT = 240;
const SHORTEST_SIDEWAYS = 220;
const ROW_HEIGHT = 26;

export interface ChartDataset {
  label: string;
  data: number[];
  colour: string;
}

export interface ChartSlice {
  label: string;
  value: number;
  colour: string;
  /** Display text: the value, with "%" on percent charts. */
  valueText: string;
  /** "(33%)", or null when the total is not above 0. */
  shareText: string | null;
}

export interface AnalyticsChartView {
  type: AnalyticsChartType;
  title: string;
  percent: boolean;
  /** Bars drawn along the horizontal axis, one row per label. */
  horizontal: boolean;
  /** Takes the whole width of the section rather than a column. */
  wide: boolean;
  /** Pixels. */
  height: number;
  labels: string[];
  datasets: ChartDataset[];
  /** The value axis: from 0, and to 100 on percent charts. */
  axis: { min: number; max?: number };
  /** Chart.js's own legend, below the chart (doughnuts list their slices instead). */
  legend: boolean;
  /** Let Chart.js skip labels when they crowd (never on sideways bars, which show every one). */
  autoSkip: boolean;
  /** Doughnuts only: the slices as drawn, largest-first when folded. */
  slices: ChartSlice[];
}

const NUMBER = new Intl.NumberFormat('en-NG', { maximumFractionDigits: 1 });

/** A chart value as shown: en-NG, at most one decimal, "%" on percent charts. */
export function chartValueText(value: number, percent: boolean): string {
  return `${NUMBER.format(value)}${percent ? '%' : ''}`;
}

const finite = (v: unknown): number => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

function seriesColour(index: number): string {
  return CHART_PALETTE[index % CHART_PALETTE.length];
}

function sliceView(
  labels: string[],
  series: AnalyticsChartSeries | undefined,
  percent: boolean,
): ChartSlice[] {
  const values = labels.map((_, i) => finite(series?.data?.[i]));
  let entries = labels.map((label, i) => ({ label, value: values[i], other: false }));
  if (entries.length > MOST_UPRIGHT_LABELS) {
    const ranked = [...entries].sort((a, b) => b.value - a.value);
    const rest = ranked.slice(KEPT_SLICES).reduce((sum, e) => sum + e.value, 0);
    entries = [...ranked.slice(0, KEPT_SLICES), { label: 'Other', value: rest, other: true }];
  }
  const total = entries.reduce((sum, e) => sum + e.value, 0);
  return entries.map((e, i) => ({
    label: e.label,
    value: e.value,
    colour: e.other ? OTHER_SLICE_COLOUR : seriesColour(i),
    valueText: chartValueText(e.value, percent),
    shareText: total > 0 ? `(${Math.round((e.value / total) * 100)}%)` : null,
  }));
}

/** Everything the drawing needs from one chart record. */
export function analyticsChartView(chart: AnalyticsChartRecord): AnalyticsChartView {
  const labels = (chart.labels ?? []).map(String);
  const percent = chart.percent === true;
  const allSeries = chart.series ?? [];
  const axis = percent ? { min: 0, max: 100 } : { min: 0 };
  if (chart.type === 'doughnut') {
    const slices = sliceView(labels, allSeries[0], percent);
    return {
      type: 'doughnut',
      title: chart.title,
      percent,
      horizontal: false,
      wide: false,
      height: STANDARD_HEIGHT,
      labels: slices.map((s) => s.label),
      datasets: [
        {
          label: allSeries[0]?.label ?? '',
          data: slices.map((s) => s.value),
          colour: '',
        },
      ],
      axis,
      legend: false,
      autoSkip: false,
      slices,
    };
  }
  const drawn = allSeries.slice(0, MOST_SERIES);
  const datasets = drawn.map((s, i) => ({
    label: s.label,
    data: labels.map((_, j) => finite(s.data?.[j])),
    colour: seriesColour(i),
  }));
  const horizontal = chart.type === 'bar' && labels.length > MOST_UPRIGHT_LABELS;
  const height = horizontal
    ? Math.max(
        SHORTEST_SIDEWAYS,
        Math.round(ROW_HEIGHT * labels.length * Math.max(1, 0.6 * datasets.length)),
      )
    : STANDARD_HEIGHT;
  return {
    type: chart.type === 'line' ? 'line' : 'bar',
    title: chart.title,
    percent,
    horizontal,
    wide: horizontal,
    height,
    labels,
    datasets,
    axis,
    legend: datasets.length > 1,
    autoSkip: !horizontal,
    slices: [],
  };
}

/** The Chart.js data and options of a view (kept here so the component only draws). */
export function chartJsConfig(view: AnalyticsChartView) {
  const format = (v: unknown) => chartValueText(finite(v), view.percent);
  if (view.type === 'doughnut') {
    return {
      data: {
        labels: view.labels,
        datasets: [
          {
            label: view.datasets[0]?.label ?? '',
            data: view.slices.map((s) => s.value),
            backgroundColor: view.slices.map((s) => s.colour),
            borderColor: '#ffffff',
            borderWidth: 2,
          },
        ],
      },
      options: {
        responsive: true,
        maintainAspectRatio: false,
        cutout: '62%',
        plugins: {
          legend: { display: false },
          tooltip: {
            callbacks: {
              label: (item: { label?: string; raw?: unknown }) =>
                ` ${item.label ?? ''}: ${format(item.raw)}`,
            },
          },
        },
      },
    };
  }
  const valueAxis = {
    min: view.axis.min,
    ...(view.axis.max !== undefined ? { max: view.axis.max } : {}),
    beginAtZero: true,
    ticks: { color: CHART_TICK_COLOUR, callback: (v: unknown) => format(v) },
    grid: { color: CHART_GRID_COLOUR },
  };
  const labelAxis = {
    ticks: { color: CHART_TICK_COLOUR, autoSkip: view.autoSkip },
    grid: { color: CHART_GRID_COLOUR },
  };
  const line = view.type === 'line';
  return {
    data: {
      labels: view.labels,
      datasets: view.datasets.map((d) =>
        line
          ? {
              label: d.label,
              data: d.data,
              borderColor: d.colour,
              backgroundColor: d.colour,
              borderWidth: 2,
              tension: 0.25,
              pointRadius: 4,
              pointHoverRadius: 6,
              pointBorderColor: '#ffffff',
              pointBorderWidth: 2,
            }
          : {
              label: d.label,
              data: d.data,
              backgroundColor: d.colour,
              borderWidth: 0,
              borderRadius: 4,
              maxBarThickness: 26,
            },
      ),
    },
    options: {
      responsive: true,
      maintainAspectRatio: false,
      indexAxis: view.horizontal ? ('y' as const) : ('x' as const),
      interaction: { mode: 'index' as const, intersect: false },
      color: CHART_TEXT_COLOUR,
      scales: view.horizontal ? { x: valueAxis, y: labelAxis } : { x: labelAxis, y: valueAxis },
      plugins: {
        legend: {
          display: view.legend,
          position: 'bottom' as const,
          labels: { color: CHART_TEXT_COLOUR },
        },
        tooltip: {
          callbacks: {
            label: (item: { dataset?: { label?: string }; raw?: unknown }) =>
              ` ${item.dataset?.label ?? ''}: ${format(item.raw)}`,
          },
        },
      },
    },
  };
}
