interface Point {
  x: number;
  y: number;
}

const num = (v: unknown): number => {
  const n = Number(v);
  if (!Number.isFinite(n)) throw new Error('not a number');
  return Math.round(n * 100) / 100;
};

/** Draws a signature pad's strokes ({strokes, width, height}) as an SVG picture. */
export function strokesToSvg(drawing: unknown): string {
  const d = drawing as { strokes?: unknown; width?: unknown; height?: unknown };
  if (!d || !Array.isArray(d.strokes) || d.strokes.length === 0) throw new Error('no strokes');
  const width = d.width === undefined ? 600 : num(d.width);
  const height = d.height === undefined ? 220 : num(d.height);
  const paths = d.strokes.map((stroke) => {
    if (!Array.isArray(stroke) || stroke.length === 0) throw new Error('empty stroke');
    const pts: Point[] = stroke.map((p: Point) => ({ x: num(p.x), y: num(p.y) }));
    if (pts.length === 1) return `M${pts[0].x} ${pts[0].y}L${pts[0].x + 0.01} ${pts[0].y}`;
    return (
      `M${pts[0].x} ${pts[0].y}` +
      pts
        .slice(1)
        .map((p) => `L${p.x} ${p.y}`)
        .join('')
    );
  });
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${height}" width="${width}" height="${height}">` +
    `<path d="${paths.join('')}" fill="none" stroke="#111111" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/></svg>`
  );
}
