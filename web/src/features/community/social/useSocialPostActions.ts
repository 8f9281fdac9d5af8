// The writes of the social posts pages, each outcome a toast. Success re-reads the list; a
// refusal keeps the open form with what was entered.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback } from 'react';
import {
  APPEND_SOCIAL_POST_UPDATE,
  CREATE_SOCIAL_POST,
  DELETE_SOCIAL_POST,
  PUBLISH_SOCIAL_POST,
  UPDATE_SOCIAL_POST,
} from '../api/socialDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { confirmAction, useNotify } from '@/ui/kit';

const messageOf = (err: unknown) => (err instanceof Error && err.message) || '';

export function useSocialPostActions(reload: () => void) {
  const client = useApolloClient();
  const notify = useNotify();

  /** `failed` is the toast on a refusal; with `own`, the server's message goes first. */
  const run = useCallback(
    async (
      mutation: DocumentNode,
      variables: Record<string, unknown>,
      done: string,
      failed: string,
      own = true,
    ) => {
      try {
        await mutateOrThrow(client, mutation, variables);
      } catch (err) {
        notify('error', (own && messageOf(err)) || failed);
        return false;
      }
      notify('success', done);
      reload();
      return true;
    },
    [client, notify, reload],
  );

  return {
    create: (input: Record<string, unknown>) =>
      run(CREATE_SOCIAL_POST, { input }, 'Post created', 'Failed to create post'),
    update: (input: Record<string, unknown>) =>
      run(UPDATE_SOCIAL_POST, { input }, 'Post updated', 'Failed to update post'),
    publish: (id: string) =>
      run(PUBLISH_SOCIAL_POST, { id }, 'Post published', 'Failed to publish post', false),
    appendUpdate: (input: { postId: string; media: string; caption: string | null }) =>
      run(APPEND_SOCIAL_POST_UPDATE, { input }, 'Update posted', 'Failed to post update', false),
    remove: async (id: string) => {
      const sure = await confirmAction('Delete Post? This action cannot be reversed.', {
        confirmLabel: 'Delete',
      });
      return sure && run(DELETE_SOCIAL_POST, { id }, 'Post deleted', 'Failed to delete post');
    },
  };
}
