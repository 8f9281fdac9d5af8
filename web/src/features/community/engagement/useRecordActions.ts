// Saving and deleting one kind of engagement record on the server, each outcome as a toast and
// the list read again after a change. A refusal leaves the form open with what was entered.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback } from 'react';
import { confirmDelete, useMutationRunner } from '../../../ui/kit';

export interface RecordActionTexts {
  created: string;
  updated: string;
  deleted: string;
}

export function useRecordActions(
  documents: { create: DocumentNode; update: DocumentNode; remove: DocumentNode },
  texts: RecordActionTexts,
  schoolId: string | null,
  reload: () => void,
) {
  const client = useApolloClient();
  const run = useMutationRunner();
  const { create, update, remove } = documents;
  const { created, updated, deleted } = texts;

  const save = useCallback(
    async (existingId: string | null, input: Record<string, unknown>) => {
      const done = await run(
        client.mutate({
          mutation: existingId ? update : create,
          variables: { schoolId, input, ...(existingId ? { id: existingId } : {}) },
          errorPolicy: 'all',
        }),
        existingId ? updated : created,
      );
      if (done) reload();
      return !!done;
    },
    [client, run, create, update, created, updated, schoolId, reload],
  );

  const removeOne = useCallback(
    async (id: string, question: string, confirmLabel?: string) => {
      if (!(await confirmDelete(question, confirmLabel))) return;
      const done = await run(
        client.mutate({ mutation: remove, variables: { schoolId, id }, errorPolicy: 'all' }),
        deleted,
      );
      if (done) reload();
    },
    [client, run, remove, deleted, schoolId, reload],
  );

  return { save, remove: removeOne };
}
