// Deleting a finance record: the server deletes it, then this computer's copy goes without a
// change to send (the server already holds the deletion). A refusal keeps both and says why.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useState } from 'react';
import { DB } from '@/db';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';

export interface ServerDelete {
  /** The confirmation question is showing. */
  asking: boolean;
  setAsking(show: boolean): void;
  deleting: boolean;
  remove(): Promise<void>;
}

export function useServerDelete(options: {
  mutation: DocumentNode;
  store: string;
  id: string;
  failText: string;
  onDeleted(): void;
  onError(text: string): void;
}): ServerDelete {
  const client = useApolloClient();
  const [asking, setAsking] = useState(false);
  const [deleting, setDeleting] = useState(false);

  async function remove() {
    const { mutation, store, id, failText, onDeleted, onError } = options;
    setAsking(false);
    setDeleting(true);
    try {
      await mutateOrThrow(client, mutation, { id });
      await DB.removeMany(store, [id]);
      onDeleted();
    } catch (err) {
      onError(serverErrorText(err, failText));
      setDeleting(false);
    }
  }

  return { asking, setAsking, deleting, remove };
}
