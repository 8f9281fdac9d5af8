// The fee lines of the current term's structure (the term marked current, else the first), read
// from the server: on a school's first day they name the fees it has just applied, which the
// payment dialog offers as fee types while the school has none.
import { useQuery } from '@apollo/client';
import { FEE_STRUCTURE, FEE_TERMS } from '../api/financeDocuments';
import { feeLineNames } from '../feeStructureModel';

export function useTermFeeLines(schoolId: string | null, enabled: boolean): string[] {
  const terms = useQuery(FEE_TERMS, {
    variables: { schoolId: schoolId ?? '' },
    skip: !schoolId || !enabled,
    fetchPolicy: 'network-only',
  });
  const list = terms.data?.schoolCalendar?.terms ?? [];
  const term = list.find((t) => t.isCurrent) ?? list[0];
  const structure = useQuery(FEE_STRUCTURE, {
    variables: { term: term?.id },
    skip: !term || !enabled,
    fetchPolicy: 'network-only',
  });
  return feeLineNames(structure.data?.feeStructure ?? null);
}
