// Saving and deleting one kind of engagement record on the server, each outcome as a toast and
// the list read again after a change. A refusal leaves the form open with what was entered.
import type { DocumentNode } from 'graphql';
import { useCallback } from 'react';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { confirmDelete } from '@/ui/kit';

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
  const send = useToastedMutation();
  const { create, update, remove } = documents;
  const { created, updated, deleted } = texts;

  const save = useCallback(
    async (existingId: string | null, input: Record<string, unknown>) => {
      const done = await send(
        existingId ? update : create,
        { schoolId, input, ...(existingId ? { id: existingId } : {}) },
        existingId ? updated : created,
      );
      if (done) reload();
      return !!done;
    },
    [send, create, update, created, updated, schoolId, reload],
  );

  const removeOne = useCallback(
    async (id: string, question: string, confirmLabel?: string) => {
      if (!(await confirmDelete(question, confirmLabel))) return;
      const done = await send(remove, { schoolId, id }, deleted);
      if (done) reload();
    },
    [send, remove, deleted, schoolId, reload],
  );

  return { save, remove: removeOne };
}
