// A popover (a menu, a list under a button) closes as a user expects: on Escape, and on a press
// anywhere outside what holds it. A press inside (its own button included) is left to that
// element's own handler.
import { useEffect, useRef, type RefObject } from 'react';

export function useDismiss(
  open: boolean,
  holder: RefObject<HTMLElement | null>,
  close: (by: 'escape' | 'press') => void,
) {
  // The latest close, without re-adding the listeners each render.
  const closeRef = useRef(close);
  closeRef.current = close;
  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!holder.current?.contains(event.target as Node)) closeRef.current('press');
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') closeRef.current('escape');
    };
    document.addEventListener('mousedown', onPress);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
    };
  }, [open, holder]);
}
