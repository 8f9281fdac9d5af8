import { describe, expect, it } from 'vitest';
import { drawStrokes, padBitmapSize, toPadPoint, type PadContext } from './signatureStrokes';

function recorder() {
  const calls: string[] = [];
  const ctx = new Proxy({} as Record<string, unknown>, {
    get: (target, prop: string) =>
      prop in target ? target[prop] : (...a: unknown[]) => calls.push(`${prop}(${a.join(',')})`),
    set: (target, prop: string, value) => {
      target[prop] = value;
      calls.push(`${prop}=${String(value)}`);
      return true;
    },
  });
  return { calls, ctx: ctx as unknown as PadContext };
}

describe('signature strokes', () => {
  it.each([
    [1, [600, 220]],
    [0, [600, 220]],
    [2, [1200, 440]],
    [4, [1800, 660]],
  ])('pixel ratio %s gives a %j bitmap', (ratio, size) => {
    const { width, height } = padBitmapSize(ratio);
    expect([width, height]).toEqual(size);
  });

  it('scales a pointer position from the on-screen box into pad units', () => {
    expect(toPadPoint(160, 75, { left: 10, top: 20, width: 300, height: 110 })).toEqual({
      x: 300,
      y: 110,
    });
  });

  it('draws a longer stroke through the midpoints and ends on its last point', () => {
    const { calls, ctx } = recorder();
    drawStrokes(
      ctx,
      [
        [
          { x: 0, y: 0 },
          { x: 10, y: 10 },
          { x: 20, y: 0 },
          { x: 30, y: 10 },
        ],
      ],
      2,
    );
    expect(calls).toEqual([
      'setTransform(2,0,0,2,0,0)',
      'clearRect(0,0,600,220)',
      'lineWidth=2.6',
      'lineCap=round',
      'lineJoin=round',
      'strokeStyle=#111111',
      'beginPath()',
      'moveTo(0,0)',
      'quadraticCurveTo(10,10,15,5)',
      'quadraticCurveTo(20,0,25,5)',
      'lineTo(30,10)',
      'stroke()',
    ]);
  });
});
