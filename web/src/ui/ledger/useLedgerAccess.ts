import { useQuery } from '@apollo/client';
import { MY_LEDGER_ACCESS } from '../../sync/operations/ledgerDocuments';

/**
 * What the server lets the signed-in person do with the ledger. History buttons read it from
 * the cache once known; the ledger page asks the server each time it opens.
 */
export function useLedgerAccess(fetchPolicy: 'cache-first' | 'network-only' = 'cache-first') {
  const answer = useQuery(MY_LEDGER_ACCESS, { fetchPolicy });
  return {
    access: answer.data?.myLedgerAccess ?? null,
    loading: answer.loading,
    error: answer.error ?? null,
  };
}
