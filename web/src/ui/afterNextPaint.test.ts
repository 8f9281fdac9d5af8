import { afterEach, describe, expect, it, vi } from 'vitest';
import { afterNextPaint } from './afterNextPaint';

describe('work after the next frame', () => {
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  function frames() {
    const pending: FrameRequestCallback[] = [];
    vi.stubGlobal('requestAnimationFrame', (fn: FrameRequestCallback) => pending.push(fn));
    vi.stubGlobal('cancelAnimationFrame', (id: number) => (pending[id - 1] = () => undefined));
    return () => pending.splice(0).forEach((fn) => fn(0));
  }

  it('runs in the idle moment after the frame is drawn, not before', () => {
    vi.useFakeTimers();
    const draw = frames();
    const work = vi.fn();
    afterNextPaint(work);
    vi.runAllTimers();
    expect(work).not.toHaveBeenCalled();
    draw();
    expect(work).not.toHaveBeenCalled();
    vi.runAllTimers();
    expect(work).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['before the frame', false],
    ['after the frame, before its idle moment', true],
  ])('is called off %s', (_when, drawFirst) => {
    vi.useFakeTimers();
    const draw = frames();
    const work = vi.fn();
    const callOff = afterNextPaint(work);
    if (drawFirst) draw();
    callOff();
    draw();
    vi.runAllTimers();
    expect(work).not.toHaveBeenCalled();
  });
});
