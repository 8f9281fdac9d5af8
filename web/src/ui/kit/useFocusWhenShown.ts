import { useCallback, useEffect, useRef } from 'react';

type FindControl = () => HTMLElement | null | undefined;

/**
 * Moves the focus to a control once it is on the page, for when the control a person used has
 * just been replaced or a new one added (a new row, the picture in place of its picker). The
 * finder is tried after every render until it finds the control, as it may appear renders later.
 */
export function useFocusWhenShown() {
  const pending = useRef<FindControl | null>(null);
  useEffect(() => {
    const control = pending.current?.();
    if (!control) return;
    pending.current = null;
    control.focus();
  });
  return useCallback((find: FindControl) => {
    pending.current = find;
  }, []);
}
