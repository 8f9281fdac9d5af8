import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { FEE_TYPE } from '@/sync/operations/feeTypeDocuments';

// The school's fee types: every change answers the whole list, which the school record keeps.

export const RENAME_FEE_TYPE = parseWhenUsed(`
  mutation RenameFeeType($input: RenameFeeTypeInput!) {
    renameFeeType(input: $input) { ${FEE_TYPE} }
  }
`);

export const SET_FEE_TYPE_VISIBILITY = parseWhenUsed(`
  mutation SetFeeTypeVisibility($name: String!, $isVisible: Boolean!) {
    setFeeTypeVisibility(name: $name, isVisible: $isVisible) { ${FEE_TYPE} }
  }
`);
