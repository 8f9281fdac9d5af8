import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { FEE_TYPE } from '@/sync/operations/feeTypeDocuments';
import type {
  RenameFeeTypeAnswer,
  RenameFeeTypeVariables,
  SetFeeTypeVisibilityAnswer,
  SetFeeTypeVisibilityVariables,
} from '@/sync/answers.generated';

// The school's fee types: every change answers the whole list, which the school record keeps.

export const RENAME_FEE_TYPE = parseWhenUsed<RenameFeeTypeAnswer, RenameFeeTypeVariables>(`
  mutation RenameFeeType($input: RenameFeeTypeInput!) {
    renameFeeType(input: $input) { ${FEE_TYPE} }
  }
`);

export const SET_FEE_TYPE_VISIBILITY = parseWhenUsed<
  SetFeeTypeVisibilityAnswer,
  SetFeeTypeVisibilityVariables
>(`
  mutation SetFeeTypeVisibility($name: String!, $isVisible: Boolean!) {
    setFeeTypeVisibility(name: $name, isVisible: $isVisible) { ${FEE_TYPE} }
  }
`);
