// The administrator's hostel changes: sent to the server, the failure shown as the server's own
// words (or the page's fixed text), and on success the named stores brought back in order.
import { useApolloClient, type DocumentNode } from '@apollo/client';
import { useCallback } from 'react';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useNotify } from '@/ui/kit';

export function useHostelChange() {
  const client = useApolloClient();
  const engine = useOptionalSyncEngine();
  const notify = useNotify();
  return useCallback(
    async <T = Record<string, unknown>>(
      mutation: DocumentNode,
      variables: Record<string, unknown>,
      texts: { failed: string; done: string | ((data: T) => string) },
      stores: readonly string[],
    ): Promise<T | null> => {
      let data: T | null = null;
      try {
        data = (await mutateOrThrow(client, mutation, variables)) as T;
      } catch (err) {
        notify('error', (err instanceof Error && err.message) || texts.failed);
        return null;
      }
      notify('success', typeof texts.done === 'function' ? texts.done(data) : texts.done);
      for (const store of stores) {
        // The server holds the change; a failed pull only delays the local copy.
        await engine?.syncOne(store).catch(() => undefined);
      }
      return data;
    },
    [client, engine, notify],
  );
}
