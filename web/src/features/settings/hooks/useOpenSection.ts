import { useCallback, useEffect, useState } from 'react';
import { cardId, SECTIONS } from '../sections';

/**
 * The section the sidebar marks, and opening one: marked, and its card scrolled into view. A link
 * may ask for a section (`asked`, from `?section=`), as "Settings → Fees" does from the payment
 * dialog: the page then opens on it.
 */
export function useOpenSection(first: string, asked: string | null = null) {
  const known = asked && SECTIONS.some((s) => s.id === asked) ? asked : null;
  const [current, setCurrent] = useState(known ?? first);
  const open = useCallback((id: string) => {
    setCurrent(id);
    document.getElementById(cardId(id))?.scrollIntoView({ behavior: 'smooth', block: 'start' });
  }, []);
  useEffect(() => {
    if (known) document.getElementById(cardId(known))?.scrollIntoView({ block: 'start' });
  }, [known]);
  return { current, open };
}
