// Slice colours of the doughnut charts: a fixed order, so the same slice keeps its colour from
// one drawing to the next (live attendance updates redraw often) and neighbouring slices stay
// far apart in hue. Past the list, further hues step round the colour wheel by the golden
// angle, which keeps them apart as well.
export const DOUGHNUT_PALETTE: readonly string[] = [
  '#2563EB',
  '#16A34A',
  '#F59E0B',
  '#DC2626',
  '#7C3AED',
  '#0891B2',
  '#DB2777',
  '#65A30D',
  '#EA580C',
  '#475569',
  '#0D9488',
  '#9333EA',
];

export function sliceColour(index: number): string {
  if (index < DOUGHNUT_PALETTE.length) return DOUGHNUT_PALETTE[index];
  const hue = Math.round((index * 137.508) % 360);
  const lightness = 38 + ((index * 7) % 3) * 8;
  return `hsl(${hue} 70% ${lightness}%)`;
}

export function sliceColours(count: number): string[] {
  return Array.from({ length: count }, (_, i) => sliceColour(i));
}
