// The edited availability of an editor, with where it started and whether it changed.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { sameAvailability, type Availability } from '@tvh/common/timeWindows/windows';

export function useAvailabilityDraft(saved: readonly Availability[], resetKey: string) {
  const differed = useMemo(
    () => saved.length > 1 && saved.some((a) => !sameAvailability(a, saved[0])),
    [saved],
  );
  const start = useMemo<Availability>(
    () => (saved.length === 0 || differed ? { restricted: true, windows: [] } : saved[0]),
    [saved, differed],
  );
  const [edited, setEdited] = useState<Availability>(start);
  // A different choice of teachers or facility starts again from its saved state.
  useEffect(() => setEdited(start), [resetKey]); // eslint-disable-line react-hooks/exhaustive-deps
  const changed = differed || saved.some((a) => !sameAvailability(a, edited));
  const reset = useCallback(() => setEdited(start), [start]);
  return { edited, setEdited, changed, differed, reset, start };
}
