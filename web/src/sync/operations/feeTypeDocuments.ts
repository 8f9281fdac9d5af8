import { parseWhenUsed } from './parseWhenUsed';

// The school's fee types: every change answers the whole list, which the school record keeps.

const FEE_TYPE = 'name isVisible order';

export const GET_FEE_TYPES = parseWhenUsed(`
  query GetFeeTypes($includeHidden: Boolean) {
    feeTypes(includeHidden: $includeHidden) { ${FEE_TYPE} }
  }
`);

export const ADD_FEE_TYPE = parseWhenUsed(`
  mutation AddFeeType($input: AddFeeTypeInput!) {
    addFeeType(input: $input) { ${FEE_TYPE} }
  }
`);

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
