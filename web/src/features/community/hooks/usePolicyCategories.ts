// The school's policy categories, held by the server alone: every change answers with the
// whole list, which replaces the one shown.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import {
  ADD_POLICY_CATEGORY,
  POLICY_CATEGORIES,
  RENAME_POLICY_CATEGORY,
  REORDER_POLICY_CATEGORIES,
  SET_POLICY_CATEGORY_VISIBILITY,
} from '../api/communityDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { useNotify } from '@/ui/kit';

export interface PolicyCategory {
  name: string;
  isVisible: boolean;
  order: number;
}

export function usePolicyCategories() {
  const client = useApolloClient();
  const online = useIsOnline();
  const notify = useNotify();
  const [categories, setCategories] = useState<PolicyCategory[]>([]);
  const [loading, setLoading] = useState(true);

  const reload = useCallback(async () => {
    try {
      const data = await queryOrThrow(client, POLICY_CATEGORIES, { includeHidden: true });
      setCategories(data.policyCategories);
    } catch (err) {
      console.warn('[PolicyCategories] could not be read:', err);
    } finally {
      setLoading(false);
    }
  }, [client]);

  useEffect(() => {
    if (online) void reload();
    else setLoading(false);
  }, [online, reload]);

  /** Sends a change; the whole list the server answers with replaces the one shown. */
  const change = useCallback(
    async (send: () => Promise<PolicyCategory[]>, failure: string) => {
      try {
        setCategories(await send());
        return true;
      } catch (err) {
        notify('error', err instanceof Error && err.message ? err.message : failure);
        return false;
      }
    },
    [notify],
  );

  return {
    categories,
    loading,
    reload,
    add: (name: string) =>
      change(
        async () =>
          (await mutateOrThrow(client, ADD_POLICY_CATEGORY, { input: { name } })).addPolicyCategory,
        'Could not add category',
      ),
    rename: (oldName: string, newName: string) =>
      change(
        async () =>
          (await mutateOrThrow(client, RENAME_POLICY_CATEGORY, { input: { oldName, newName } }))
            .renamePolicyCategory,
        'Could not rename category',
      ),
    setVisible: (name: string, isVisible: boolean) =>
      change(
        async () =>
          (await mutateOrThrow(client, SET_POLICY_CATEGORY_VISIBILITY, { name, isVisible }))
            .setPolicyCategoryVisibility,
        'Could not update visibility',
      ),
    reorder: (names: string[]) =>
      change(
        async () =>
          (await mutateOrThrow(client, REORDER_POLICY_CATEGORIES, { input: { names } }))
            .reorderPolicyCategories,
        'Could not reorder categories',
      ),
  };
}
