// Every use of the page counts as activity: reported to the local database at most once every
// 30 seconds, which keeps its idle lock from dropping the key while someone is working.
import { useEffect } from 'react';
import { DB } from '../db';

export const ACTIVITY_EVENTS = [
  'mousemove',
  'mousedown',
  'keydown',
  'touchstart',
  'scroll',
] as const;
export const ACTIVITY_REPORT_GAP_MS = 30_000;

export interface ActivityDeps {
  touchActivity(): void;
  now(): number;
  target?: Pick<Window, 'addEventListener' | 'removeEventListener'>;
}

/** Listens for activity on the window; returns the function that stops listening. */
export function reportActivity({ touchActivity, now, target = window }: ActivityDeps): () => void {
  let last: number | null = null;
  const onActivity = () => {
    const t = now();
    if (last !== null && t - last < ACTIVITY_REPORT_GAP_MS) return;
    last = t;
    touchActivity();
  };
  for (const type of ACTIVITY_EVENTS) target.addEventListener(type, onActivity, { passive: true });
  return () => {
    for (const type of ACTIVITY_EVENTS) target.removeEventListener(type, onActivity);
  };
}

export function useActivityReporting(deps?: Partial<ActivityDeps>) {
  const touch = deps?.touchActivity;
  const now = deps?.now;
  useEffect(
    () =>
      reportActivity({
        touchActivity: touch ?? (() => DB.touchActivity()),
        now: now ?? (() => Date.now()),
      }),
    [touch, now],
  );
}

/** The browser's own right-click menu has no place in the application. */
export function useNoContextMenu() {
  useEffect(() => {
    const prevent = (event: Event) => event.preventDefault();
    document.addEventListener('contextmenu', prevent);
    return () => document.removeEventListener('contextmenu', prevent);
  }, []);
}
