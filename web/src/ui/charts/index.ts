export { DoughnutChart, type DoughnutChartProps, type DoughnutDatum } from './DoughnutChart';
export { DOUGHNUT_PALETTE, sliceColour, sliceColours } from './doughnutPalette';
export { BarChart, type ChartProps } from './BarChart';
export { AnalyticsChart } from './AnalyticsChart';
export {
  analyticsChartView,
  chartValueText,
  CHART_PALETTE,
  OTHER_SLICE_COLOUR,
  type AnalyticsChartRecord,
  type AnalyticsChartSeries,
  type AnalyticsChartType,
  type AnalyticsChartView,
} from './analyticsChartRules';
