import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CreatePaystackSubaccountAnswer,
  CreatePaystackSubaccountVariables,
  FeePaymentSettingsAnswer,
  FeePaymentSettingsVariables,
  PaystackBanksAnswer,
  PaystackBanksVariables,
  ResolvePaystackAccountAnswer,
  ResolvePaystackAccountVariables,
  SetFeeBearerAnswer,
  SetFeeBearerVariables,
  UpdateFeePaymentSettingsAnswer,
  UpdateFeePaymentSettingsVariables,
} from '@/sync/answers.generated';

// Online fee payments: the payout account at the payment provider, who bears its fee, and the
// smallest part payment. The provider is reached only through the school's server.

const SETTINGS = `
  minPartPaymentMode
  minPartPaymentValue
  payoutAccountUsable
  payoutAccount { bankCode bankName accountNumber accountName feeBearer }
`;

export const FEE_PAYMENT_SETTINGS = parseWhenUsed<
  FeePaymentSettingsAnswer,
  FeePaymentSettingsVariables
>(`
  query FeePaymentSettings {
    feePaymentSettings { ${SETTINGS} }
  }
`);

export const UPDATE_FEE_PAYMENT_SETTINGS = parseWhenUsed<
  UpdateFeePaymentSettingsAnswer,
  UpdateFeePaymentSettingsVariables
>(`
  mutation UpdateFeePaymentSettings($input: FeePaymentSettingsInput!) {
    updateFeePaymentSettings(input: $input) { ${SETTINGS} }
  }
`);

export const PAYSTACK_BANKS = parseWhenUsed<PaystackBanksAnswer, PaystackBanksVariables>(`
  query PaystackBanks {
    paystackBanks { name code }
  }
`);

export const RESOLVE_PAYSTACK_ACCOUNT = parseWhenUsed<
  ResolvePaystackAccountAnswer,
  ResolvePaystackAccountVariables
>(`
  query ResolvePaystackAccount($bankCode: String!, $accountNumber: String!) {
    resolvePaystackAccount(bankCode: $bankCode, accountNumber: $accountNumber) {
      accountNumber
      accountName
    }
  }
`);

export const CREATE_PAYSTACK_SUBACCOUNT = parseWhenUsed<
  CreatePaystackSubaccountAnswer,
  CreatePaystackSubaccountVariables
>(`
  mutation CreatePaystackSubaccount($input: CreatePaystackSubaccountInput!) {
    createPaystackSubaccount(input: $input) {
      id
      paystackSubaccount { code bankName accountNumber accountName feeBearer status }
    }
  }
`);

export const SET_FEE_BEARER = parseWhenUsed<SetFeeBearerAnswer, SetFeeBearerVariables>(`
  mutation SetFeeBearer($input: SetFeeBearerInput!) {
    setFeeBearer(input: $input) {
      id
      paystackSubaccount { feeBearer }
    }
  }
`);
