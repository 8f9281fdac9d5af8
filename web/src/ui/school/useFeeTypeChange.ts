// A change of the school's fee types on its server (add, rename, show or hide). Every answer is
// the whole list, which becomes the school record's, so every screen that offers fee types
// follows: the settings' fees card, the fee grid and the payment dialog.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback, useState } from 'react';
import { GET_FEE_TYPES } from '@/sync/operations/feeTypeDocuments';
import { mutateOrThrow } from '../data/serverCall';
import { serverErrorText } from '../data/serverErrorText';
import { useNotify } from '../kit/useNotify';
import { useAppDispatch } from '../store/hooks';
import { keepSchool } from '../store/keepSchool';
import type { StoredRecord } from '../store/records';
import { feeTypesIn } from '@tvh/common/school/feeTypes';

export function useFeeTypeChange() {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const notify = useNotify();
  const [busy, setBusy] = useState(false);

  /** Runs one change; a refusal is told with the server's words. True when it went through. */
  const change = useCallback(
    async (mutation: DocumentNode, variables: Record<string, unknown>, failed: string) => {
      setBusy(true);
      try {
        const data = await mutateOrThrow(client, mutation, variables);
        const list = feeTypesIn(Object.values(data)[0]);
        await dispatch(keepSchool({ feeTypes: list } as StoredRecord, 'fee types'));
        // A screen showing the server's list asks for it again.
        await client.refetchQueries({ include: [GET_FEE_TYPES] }).catch(() => undefined);
        return true;
      } catch (err) {
        notify('error', serverErrorText(err, failed));
        return false;
      } finally {
        setBusy(false);
      }
    },
    [client, dispatch, notify],
  );
  return { change, busy };
}
