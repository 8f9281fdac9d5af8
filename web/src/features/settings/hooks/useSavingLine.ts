import { useCallback } from 'react';
import { useLoadingLine } from '@/ui/kit/useLoadingLine';

export const SAVING_LINE = 'Saving…';

/**
 * Runs a piece of work under the loading line "Saving…". A toast sent by the work replaces the
 * line; work that ends without one (an error shown under its form) takes the line away itself.
 */
export function useSavingLine() {
  const underLine = useLoadingLine();
  return useCallback(
    <T>(work: () => Promise<T>): Promise<T> => underLine(SAVING_LINE, work),
    [underLine],
  );
}
