// The drawing of a signature pad: strokes of points in pad units, 600 wide and 220 high.

export interface PadPoint {
  x: number;
  y: number;
}
export type Stroke = PadPoint[];

export const PAD_WIDTH = 600;
export const PAD_HEIGHT = 220;
const MAX_PIXEL_RATIO = 3;

/** The canvas bitmap: the pad's units times the screen's pixel ratio, at most 3. */
export function padBitmapSize(devicePixelRatio: number): { width: number; height: number } {
  const ratio = Math.min(Math.max(devicePixelRatio || 1, 1), MAX_PIXEL_RATIO);
  return { width: Math.round(PAD_WIDTH * ratio), height: Math.round(PAD_HEIGHT * ratio) };
}

/** A pointer position inside the pad's on-screen box, in pad units. */
export function toPadPoint(
  clientX: number,
  clientY: number,
  box: { left: number; top: number; width: number; height: number },
): PadPoint {
  const sx = box.width > 0 ? PAD_WIDTH / box.width : 1;
  const sy = box.height > 0 ? PAD_HEIGHT / box.height : 1;
  return { x: (clientX - box.left) * sx, y: (clientY - box.top) * sy };
}

/** The parts of a 2D context the pad draws with. */
export type PadContext = Pick<
  CanvasRenderingContext2D,
  | 'setTransform'
  | 'clearRect'
  | 'beginPath'
  | 'moveTo'
  | 'lineTo'
  | 'quadraticCurveTo'
  | 'stroke'
  | 'lineWidth'
  | 'lineCap'
  | 'lineJoin'
  | 'strokeStyle'
>;

/**
 * Clears the pad and draws every stroke: a single point as a dot, a longer stroke as quadratic
 * curves through the midpoints between its points, so the line is smooth.
 */
export function drawStrokes(ctx: PadContext, strokes: Stroke[], pixelRatio: number): void {
  const ratio = padBitmapSize(pixelRatio).width / PAD_WIDTH;
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  ctx.clearRect(0, 0, PAD_WIDTH, PAD_HEIGHT);
  ctx.lineWidth = 2.6;
  ctx.lineCap = 'round';
  ctx.lineJoin = 'round';
  ctx.strokeStyle = '#111111';
  for (const stroke of strokes) {
    if (stroke.length === 0) continue;
    const [first] = stroke;
    ctx.beginPath();
    ctx.moveTo(first.x, first.y);
    if (stroke.length === 1) {
      ctx.lineTo(first.x + 0.01, first.y);
    } else {
      for (let i = 1; i < stroke.length - 1; i++) {
        const p = stroke[i];
        const next = stroke[i + 1];
        ctx.quadraticCurveTo(p.x, p.y, (p.x + next.x) / 2, (p.y + next.y) / 2);
      }
      const last = stroke[stroke.length - 1];
      ctx.lineTo(last.x, last.y);
    }
    ctx.stroke();
  }
}
