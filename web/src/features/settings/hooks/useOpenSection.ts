import { useCallback, useState } from 'react';
import { cardId } from '../sections';

/** The section the sidebar marks, and opening one: marked, and its card scrolled into view. */
export function useOpenSection(first: string) {
  const [current, setCurrent] = useState(first);
  const open = useCallback((id: string) => {
    setCurrent(id);
    document.getElementById(cardId(id))?.scrollIntoView({ behavior: 'smooth', block: 'start' });
  }, []);
  return { current, open };
}
