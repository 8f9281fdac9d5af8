// Whether this page can draw on a canvas: a document without one (a test's) shows the figures
// without the drawing.
let drawable: boolean | null = null;

export function canDraw(): boolean {
  if (drawable === null) {
    try {
      drawable = !!document.createElement('canvas').getContext('2d');
    } catch {
      drawable = false;
    }
  }
  return drawable;
}
