// The settings page's online fee payment card: where the school's share of each online payment
// is paid out, who bears the processing fee, and the smallest part payment. Online only; the
// payment provider is reached through the school's server.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { KitButton, KitField, KitInput, KitSelect, useNotify } from '@/ui/kit';
import { useAppDispatch } from '@/ui/store/hooks';
import { keepSchool } from '@/ui/store/keepSchool';
import type { StoredRecord } from '@/ui/store/records';
import {
  CREATE_PAYSTACK_SUBACCOUNT,
  FEE_PAYMENT_SETTINGS,
  PAYSTACK_BANKS,
  RESOLVE_PAYSTACK_ACCOUNT,
  SET_FEE_BEARER,
  UPDATE_FEE_PAYMENT_SETTINGS,
} from '../api/feePaymentDocuments';
import { failureText, useServerPanel } from '../hooks/useServerPanel';
import {
  accountDigits,
  accountLine,
  canCheckAccount,
  partPaymentToSend,
  shownAccount,
  statusText,
  type FeeBearer,
  type FeePaymentSettings,
  type PartPaymentMode,
  type PayoutAccount,
} from '../financePaymentsForm';
import { ChoiceGroup, type Choice } from './ChoiceGroup';
import { FormActions, FormGrid, ReadOnlyValue } from './FormGrid';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';
import { SubSection } from './SubSection';
import styles from './FinancePaymentsSettings.module.css';
import type { PaystackBanksAnswer } from '@/sync/answers.generated';

const HINT =
  "Where this school's share of every online fee payment is paid out. Parents pay in the parent app; the money reaches this account through Paystack, usually the next working day.";

const BEARERS: readonly Choice<FeeBearer>[] = [
  {
    value: 'PARENT',
    label: 'Parent pays the processing fee',
    hint: "Added on top of what they're charged. This school always receives the full fee amount.",
  },
  {
    value: 'SCHOOL',
    label: 'Deduct it from what we receive',
    hint: "Parents pay exactly the fee amount. The processing fee comes out of this school's payout.",
  },
];

const MODES: readonly Choice<PartPaymentMode>[] = [
  {
    value: 'NONE',
    label: 'Any amount',
    hint: 'A parent can pay as little as they like towards what they owe.',
  },
  {
    value: 'AMOUNT',
    label: 'At least a fixed amount',
    hint: 'For example, no payment under ₦10,000.',
  },
  {
    value: 'PERCENT',
    label: 'At least a share of what they owe',
    hint: 'For example, at least 50% of the outstanding balance.',
  },
];

type Bank = PaystackBanksAnswer['paystackBanks'][number];
type Banks = { status: 'loading' } | { status: 'failed' } | { status: 'ready'; list: Bank[] };

export function FinancePaymentsSettings({ school }: { school: StoredRecord }) {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const notify = useNotify();
  const load = useCallback(async () => {
    const data = await queryOrThrow<{ feePaymentSettings: FeePaymentSettings }>(
      client,
      FEE_PAYMENT_SETTINGS,
    );
    return data.feePaymentSettings;
  }, [client]);
  const { state, reload } = useServerPanel(load);
  const settings = state.status === 'ready' ? state.data : null;

  const [banks, setBanks] = useState<Banks>({ status: 'loading' });
  useEffect(() => {
    let live = true;
    queryOrThrow(client, PAYSTACK_BANKS).then(
      (data) => live && setBanks({ status: 'ready', list: data.paystackBanks }),
      () => live && setBanks({ status: 'failed' }),
    );
    return () => {
      live = false;
    };
  }, [client]);

  const [justSetUp, setJustSetUp] = useState<PayoutAccount | null>(null);
  const [bankCode, setBankCode] = useState('');
  const [accountNumber, setAccountNumber] = useState('');
  const [checkedName, setCheckedName] = useState<string | null>(null);
  const [checkError, setCheckError] = useState<string | null>(null);
  const [busy, setBusy] = useState<'checking' | 'saving' | 'bearer' | 'rule' | null>(null);
  const [bearer, setBearer] = useState<FeeBearer | null>(null);
  const [mode, setMode] = useState<PartPaymentMode | null>(null);
  const [value, setValue] = useState<string | null>(null);

  const account = shownAccount(justSetUp, settings, school.paystackSubaccount);
  // An account set up in this visit was made for live payments: an answer read before it does
  // not speak for it.
  const needsSettingUp =
    account !== null && !justSetUp && settings !== null && !settings.payoutAccountUsable;
  const shownBearer: FeeBearer = bearer ?? account?.feeBearer ?? 'PARENT';
  const shownMode: PartPaymentMode = mode ?? settings?.minPartPaymentMode ?? 'NONE';
  const shownValue =
    value ?? (settings?.minPartPaymentValue ? String(settings.minPartPaymentValue) : '');

  const newDetails = (bank: string, number: string) => {
    setBankCode(bank);
    setAccountNumber(number);
    setCheckedName(null);
    setCheckError(null);
  };

  const check = async () => {
    setBusy('checking');
    try {
      const data = await queryOrThrow(client, RESOLVE_PAYSTACK_ACCOUNT, {
        bankCode,
        accountNumber,
      });
      setCheckedName(data.resolvePaystackAccount.accountName);
    } catch (err) {
      setCheckError(failureText(err, "That account wasn't found at this bank."));
    } finally {
      setBusy(null);
    }
  };

  const setUp = async () => {
    const bankName =
      banks.status === 'ready' ? banks.list.find((b) => b.code === bankCode)?.name : '';
    setBusy('saving');
    try {
      const data = await mutateOrThrow<{
        createPaystackSubaccount: { id: string; paystackSubaccount: PayoutAccount };
      }>(client, CREATE_PAYSTACK_SUBACCOUNT, {
        input: { bankCode, bankName: bankName ?? '', accountNumber },
      });
      const created = withoutTypenames(data.createPaystackSubaccount.paystackSubaccount);
      setJustSetUp(created);
      setBearer(null);
      newDetails('', '');
      notify('success', 'Payout account set up.');
      await dispatch(keepSchool({ paystackSubaccount: created } as StoredRecord, 'payout account'));
      void reload();
    } catch (err) {
      notify('error', failureText(err, 'Could not set up the payout account.'));
    } finally {
      setBusy(null);
    }
  };

  const chooseBearer = async (next: FeeBearer) => {
    const before = shownBearer;
    setBearer(next);
    setBusy('bearer');
    try {
      await mutateOrThrow(client, SET_FEE_BEARER, { input: { feeBearer: next } });
      if (justSetUp) setJustSetUp({ ...justSetUp, feeBearer: next });
      notify('success', 'Updated.');
    } catch (err) {
      setBearer(before);
      notify('error', failureText(err, 'Could not update this setting.'));
    } finally {
      setBusy(null);
    }
  };

  const saveRule = async () => {
    const checked = partPaymentToSend(shownMode, shownValue);
    if (!checked.ok) {
      notify('error', checked.error);
      return;
    }
    setBusy('rule');
    try {
      await mutateOrThrow(client, UPDATE_FEE_PAYMENT_SETTINGS, { input: checked.input });
      notify('success', 'Saved.');
    } catch (err) {
      notify('error', failureText(err, 'Could not save this setting.'));
    } finally {
      setBusy(null);
    }
  };

  const bankPlaceholder =
    banks.status === 'loading'
      ? 'Loading banks…'
      : banks.status === 'failed'
        ? "Couldn't load banks"
        : 'Choose a bank';

  return (
    <SettingsCard section="financePayments" title="Finance & Payments" hint={HINT}>
      {state.status === 'loading' ? <Note>Loading…</Note> : null}
      {state.status === 'failed' ? <Note>{state.message}</Note> : null}
      <div className={styles.stack}>
        <SubSection title="Payout account">
          {needsSettingUp ? (
            <p className={styles.warning} role="alert">
              Online payments are switched off for this school until its bank details are entered
              again below. The account saved here was set up before real payments were turned on.
            </p>
          ) : null}
          {account ? (
            <>
              <FormGrid>
                <ReadOnlyValue label="Bank" value={account.bankName || account.bankCode || ''} />
                <ReadOnlyValue label="Account" value={accountLine(account)} />
                <ReadOnlyValue
                  label="Status"
                  value={needsSettingUp ? 'Needs setting up again' : statusText(account)}
                />
              </FormGrid>
              <p className={styles.hint}>
                To change it, enter new bank details below. They replace this account.
              </p>
            </>
          ) : (
            <p className={styles.hint}>
              No payout account yet. Parents can&apos;t pay fees online until one is set up.
            </p>
          )}
          <FormGrid>
            <KitField label="Bank">
              <KitSelect
                options={banks.status === 'ready' ? banks.list.map((b) => [b.code, b.name]) : []}
                placeholder={bankPlaceholder}
                value={bankCode}
                disabled={banks.status !== 'ready' || busy !== null}
                onChange={(e) => newDetails(e.target.value, accountNumber)}
              />
            </KitField>
            <KitField label="Account number">
              <KitInput
                inputMode="numeric"
                placeholder="10 digits"
                value={accountNumber}
                disabled={busy !== null}
                onChange={(e) => newDetails(bankCode, accountDigits(e.target.value))}
              />
            </KitField>
          </FormGrid>
          {banks.status === 'failed' ? (
            <p className={styles.error}>
              The list of banks couldn&apos;t be loaded. Check the internet connection and reopen
              Settings.
            </p>
          ) : null}
          {checkedName ? (
            <div className={styles.checked}>
              <span className={styles.label}>Account name</span>
              <strong>{checkedName}</strong>
              <p className={styles.hint}>Save only if this is the school&apos;s account.</p>
            </div>
          ) : null}
          {checkError ? (
            <p className={styles.error} role="alert">
              {checkError}
            </p>
          ) : null}
          <FormActions>
            {checkedName ? (
              <KitButton busy={busy !== null} onClick={() => void setUp()}>
                {busy === 'saving'
                  ? 'Saving…'
                  : account
                    ? 'Use this account'
                    : 'Set up payout account'}
              </KitButton>
            ) : (
              <KitButton
                busy={busy !== null}
                disabled={!canCheckAccount(bankCode, accountNumber)}
                onClick={() => void check()}
              >
                {busy === 'checking' ? 'Checking…' : 'Check account'}
              </KitButton>
            )}
          </FormActions>
        </SubSection>
        {account ? (
          <ChoiceGroup
            name="fee-bearer"
            label="Processing fee"
            hint="Who bears TVH's small processing fee on each online payment."
            choices={BEARERS}
            value={shownBearer}
            disabled={busy !== null}
            onChange={(next) => void chooseBearer(next)}
          />
        ) : null}
        <div className={styles.rule}>
          <ChoiceGroup
            name="part-payment"
            label="Part payments"
            hint="The least a parent may pay online at one time. A balance smaller than the minimum can always be cleared in full."
            choices={MODES}
            value={shownMode}
            disabled={busy !== null}
            onChange={setMode}
          />
          {shownMode !== 'NONE' ? (
            <FormGrid>
              <KitField
                label={
                  shownMode === 'AMOUNT' ? 'Minimum amount (₦)' : 'Minimum (% of what is owed)'
                }
              >
                <KitInput
                  type="number"
                  min={0}
                  max={shownMode === 'PERCENT' ? 100 : undefined}
                  value={shownValue}
                  onChange={(e) => setValue(e.target.value)}
                />
              </KitField>
            </FormGrid>
          ) : null}
          <FormActions>
            <KitButton busy={busy !== null} disabled={!settings} onClick={() => void saveRule()}>
              {busy === 'rule' ? 'Saving…' : 'Save part-payment rule'}
            </KitButton>
          </FormActions>
        </div>
      </div>
    </SettingsCard>
  );
}
