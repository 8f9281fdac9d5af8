// A pane the keyboard must reach to scroll: a Tab stop while its content is taller than it, and
// none otherwise (a stop that does nothing is one more press on the way to the page's controls).
import { useEffect, useRef, useState } from 'react';

export function useTabStopWhileScrolling<T extends HTMLElement>() {
  const ref = useRef<T>(null);
  const [scrolls, setScrolls] = useState(false);
  useEffect(() => {
    const box = ref.current;
    if (!box) return;
    const check = () => setScrolls(box.scrollHeight > box.clientHeight + 1);
    // The pane changes size with the window; its content with what each page draws.
    const resized = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(check);
    const watchChildren = () => {
      resized?.disconnect();
      resized?.observe(box);
      for (const child of box.children) resized?.observe(child);
      check();
    };
    watchChildren();
    const replaced = new MutationObserver(watchChildren);
    replaced.observe(box, { childList: true });
    return () => {
      resized?.disconnect();
      replaced.disconnect();
    };
  }, []);
  return { ref, tabIndex: scrolls ? 0 : undefined };
}
