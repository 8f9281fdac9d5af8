// Paged lists load their next page when a marker after the last item comes into view.
import { useEffect, useRef } from 'react';

/** Calls `more` when the returned marker is 10 % visible, while `enabled`. */
export function useMoreOnView(more: () => void, enabled: boolean) {
  const marker = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    const node = marker.current;
    if (!node || !enabled || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((e) => e.isIntersecting)) more();
      },
      { threshold: 0.1 },
    );
    observer.observe(node);
    return () => observer.disconnect();
  }, [more, enabled]);
  return marker;
}
