// A draft of server values kept on the page: while the user has not changed it, it follows
// every new reading of the server; once changed, it stays until saved or undone.
import { useEffect, useState } from 'react';

export function useFollowingDraft<T>(saved: T) {
  const savedKey = JSON.stringify(saved);
  const [draft, setDraft] = useState<T>(saved);
  const [touched, setTouched] = useState(false);
  useEffect(() => {
    if (!touched) setDraft(JSON.parse(savedKey) as T);
  }, [savedKey, touched]);
  return {
    draft,
    changed: JSON.stringify(draft) !== savedKey,
    edit: (next: T) => {
      setTouched(true);
      setDraft(next);
    },
    /** Back to the server's values, following them again. */
    reset: () => {
      setTouched(false);
      setDraft(JSON.parse(savedKey) as T);
    },
  };
}
