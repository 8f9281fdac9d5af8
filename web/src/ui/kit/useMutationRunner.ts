import { useCallback } from 'react';
import { useNotify } from './useNotify';

type Data = Record<string, unknown>;

interface MutationAnswer {
  data?: Data | null;
  errors?: ReadonlyArray<{ message?: string }> | null;
}

/**
 * run(promise of a GraphQL answer, success text) → the answer's data, or null after showing
 * the error as a toast. Never throws.
 */
export function useMutationRunner() {
  const notify = useNotify();
  return useCallback(
    async <T extends Data = Data>(
      pending: Promise<MutationAnswer>,
      successText?: string,
    ): Promise<T | null> => {
      let answer: MutationAnswer;
      try {
        answer = (await pending) ?? {};
      } catch (err) {
        const message = err instanceof Error ? err.message : String(err);
        notify('error', message || 'Something went wrong');
        return null;
      }
      const first = answer.errors?.[0];
      if (first) {
        notify('error', first.message || 'Something went wrong');
        return null;
      }
      if (successText) notify('success', successText);
      return (answer.data ?? {}) as T;
    },
    [notify],
  );
}
