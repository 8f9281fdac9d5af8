export { DoughnutChart, type DoughnutChartProps, type DoughnutDatum } from './DoughnutChart';
export { DOUGHNUT_PALETTE, sliceColour, sliceColours } from './doughnutPalette';
export { BarChart, type ChartProps } from './BarChart';
