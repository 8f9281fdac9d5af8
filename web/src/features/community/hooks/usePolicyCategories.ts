// The school's policy categories, held by the server alone: every change answers with the
// whole list, which replaces the one shown.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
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
      const data = await queryOrThrow<{ policyCategories?: PolicyCategory[] }>(
        client,
        POLICY_CATEGORIES,
        { includeHidden: true },
      );
      setCategories(data.policyCategories ?? []);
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

  const change = useCallback(
    async (doc: DocumentNode, variables: Record<string, unknown>, failure: string) => {
      try {
        const data = await mutateOrThrow<Record<string, PolicyCategory[]>>(client, doc, variables);
        const list = Object.values(data)[0];
        if (Array.isArray(list)) setCategories(list);
        return true;
      } catch (err) {
        notify('error', err instanceof Error && err.message ? err.message : failure);
        return false;
      }
    },
    [client, notify],
  );

  return {
    categories,
    loading,
    reload,
    add: (name: string) =>
      change(ADD_POLICY_CATEGORY, { input: { name } }, 'Could not add category'),
    rename: (oldName: string, newName: string) =>
      change(RENAME_POLICY_CATEGORY, { input: { oldName, newName } }, 'Could not rename category'),
    setVisible: (name: string, isVisible: boolean) =>
      change(SET_POLICY_CATEGORY_VISIBILITY, { name, isVisible }, 'Could not update visibility'),
    reorder: (names: string[]) =>
      change(REORDER_POLICY_CATEGORIES, { input: { names } }, 'Could not reorder categories'),
  };
}
