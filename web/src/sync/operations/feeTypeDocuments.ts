import { parseWhenUsed } from './parseWhenUsed';
import type {
  AddFeeTypeAnswer,
  AddFeeTypeVariables,
  GetFeeTypesAnswer,
  GetFeeTypesVariables,
} from '@/sync/answers.generated';

// The school's fee types: every change answers the whole list, which the school record keeps.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const FEE_TYPE = 'name isVisible order';

export const GET_FEE_TYPES = parseWhenUsed<GetFeeTypesAnswer, GetFeeTypesVariables>(`
  query GetFeeTypes($includeHidden: Boolean) {
    feeTypes(includeHidden: $includeHidden) { ${FEE_TYPE} }
  }
`);

export const ADD_FEE_TYPE = parseWhenUsed<AddFeeTypeAnswer, AddFeeTypeVariables>(`
  mutation AddFeeType($input: AddFeeTypeInput!) {
    addFeeType(input: $input) { ${FEE_TYPE} }
  }
`);
