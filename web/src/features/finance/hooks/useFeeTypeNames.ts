// The fee types payments and new fee structures offer: the school record's visible ones, in
// their order. The record is kept current by the sync engine, so renames and hiding reach here.
import { useMemo } from 'react';
import { useLoadFromDB } from '../../../ui/data/useLoadFromDB';
import { visibleFeeTypes } from '../../../ui/school/feeTypes';

export function useFeeTypeNames(schoolId: string | null): string[] {
  const { items } = useLoadFromDB({ store: 'schools', id: schoolId, enabled: !!schoolId });
  const school = items[0];
  return useMemo(() => (school ? visibleFeeTypes(school).map((t) => t.name) : []), [school]);
}
