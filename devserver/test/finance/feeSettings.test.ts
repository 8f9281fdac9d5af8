/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import { ADD_FEE_TYPE, GET_FEE_TYPES } from '../../../web/src/sync/operations/feeTypeDocuments.js';
import {
  CREATE_PAYSTACK_SUBACCOUNT,
  FEE_PAYMENT_SETTINGS,
  PAYSTACK_BANKS,
  RESOLVE_PAYSTACK_ACCOUNT,
  SET_FEE_BEARER,
  UPDATE_FEE_PAYMENT_SETTINGS,
} from '../../../web/src/features/settings/api/feePaymentDocuments.js';
import {
  RENAME_FEE_TYPE,
  SET_FEE_TYPE_VISIBILITY,
} from '../../../web/src/features/settings/api/feeTypeDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

const FEE_TYPES = [
  { name: 'Tuition', isVisible: true, order: 0 },
  { name: 'Lab', isVisible: true, order: 1 },
  { name: 'Uniform', isVisible: false, order: 2 },
];

describe('fee types and online fee payment settings', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      staff: [
        {
          email: 'bursar@school.test',
          firstName: 'Musa',
          lastName: 'Bello',
          permissions: ['MANAGE_FINANCES'],
        },
      ],
      records: {
        payments: [
          { student: 'a', amount: 500, paymentType: 'Lab' },
          { student: 'a', amount: 900, paymentType: 'Tuition' },
        ],
        invoices: [
          {
            student: 'a',
            totalAmount: 1400,
            items: [
              { description: 'Tuition', amount: 900 },
              { description: 'Lab', amount: 500 },
            ],
          },
        ],
      },
    });
    const id = seeded.school.id;
    await s.client.control('POST', '/edit', {
      store: 'schools',
      id,
      set: {
        feeTypes: FEE_TYPES,
        feesStructure: { termly: { Tuition: 900, Lab: 500 }, annual: { Lab: 1500 } },
      },
    });
    const gql = (doc: any, variables: Record<string, unknown> = {}, token = seeded.school.token) =>
      s.client.gql(print(doc), variables, token);
    const records = async (store: string) =>
      ((await s.client.control('GET', `/records?store=${store}&school=${id}`)) as any).records;
    return { seeded, gql, records };
  }

  const names = (list: any[]) => list.map((t) => `${t.name}${t.isVisible ? '' : ' (hidden)'}`);

  it('adds, hides and renames fee types, and a rename reaches payments, invoices and amounts', async () => {
    const { seeded, gql, records } = await school();
    const visible: any = (await gql(GET_FEE_TYPES, {}, seeded.staff[0].token)).data;
    expect(names(visible.feeTypes)).toEqual(['Tuition', 'Lab']);
    const all: any = (await gql(GET_FEE_TYPES, { includeHidden: true })).data;
    expect(names(all.feeTypes)).toEqual(['Tuition', 'Lab', 'Uniform (hidden)']);

    const added: any = (await gql(ADD_FEE_TYPE, { input: { name: '  Excursion ' } })).data;
    expect(added.addFeeType.at(-1)).toEqual({ name: 'Excursion', isVisible: true, order: 3 });
    const shown: any = (await gql(SET_FEE_TYPE_VISIBILITY, { name: 'Uniform', isVisible: true }))
      .data;
    expect(names(shown.setFeeTypeVisibility)).toEqual(['Tuition', 'Lab', 'Uniform', 'Excursion']);

    const renamed: any = (
      await gql(RENAME_FEE_TYPE, { input: { oldName: 'Lab', newName: ' Practical ' } })
    ).data;
    expect(names(renamed.renameFeeType)).toEqual(['Tuition', 'Practical', 'Uniform', 'Excursion']);
    const [schoolRec] = await records('schools');
    expect(schoolRec.feesStructure).toEqual({
      termly: { Tuition: 900, Practical: 500 },
      annual: { Practical: 1500 },
    });
    expect(schoolRec.feeTypes.map((t: any) => t.name)).toContain('Practical');
    expect((await records('payments')).map((p: any) => p.paymentType).sort()).toEqual([
      'Practical',
      'Tuition',
    ]);
    expect((await records('invoices'))[0].items.map((i: any) => i.description)).toEqual([
      'Tuition',
      'Practical',
    ]);

    const refusals: [any, Record<string, unknown>, string][] = [
      [
        ADD_FEE_TYPE,
        { input: { name: 'tuition' } },
        'There is already a fee type called "tuition".',
      ],
      [ADD_FEE_TYPE, { input: { name: '   ' } }, 'Give the fee type a name.'],
      [
        RENAME_FEE_TYPE,
        { input: { oldName: 'Tuition', newName: 'Practical' } },
        'There is already a fee type called "Practical".',
      ],
      [
        RENAME_FEE_TYPE,
        { input: { oldName: 'Lab', newName: 'Science' } },
        'There is no fee type called "Lab".',
      ],
      [
        SET_FEE_TYPE_VISIBILITY,
        { name: 'Nope', isVisible: false },
        'There is no fee type called "Nope".',
      ],
    ];
    for (const [doc, variables, message] of refusals)
      expect((await gql(doc, variables)).errors?.[0].message).toBe(message);

    expect(codeOf(await gql(ADD_FEE_TYPE, { input: { name: 'Bus' } }, seeded.staff[0].token))).toBe(
      'FORBIDDEN',
    );
  });

  it('sets up a payout account from a known number, its fee bearer and the part-payment rule', async () => {
    const { seeded, gql, records } = await school();
    const start: any = (await gql(FEE_PAYMENT_SETTINGS)).data;
    expect(start.feePaymentSettings).toEqual({
      minPartPaymentMode: 'NONE',
      minPartPaymentValue: 0,
      payoutAccountUsable: false,
      payoutAccount: null,
    });
    const banks: any = (await gql(PAYSTACK_BANKS)).data;
    expect(banks.paystackBanks).toContainEqual({ name: 'Guaranty Trust Bank', code: '058' });

    const unknown = await gql(RESOLVE_PAYSTACK_ACCOUNT, {
      bankCode: '058',
      accountNumber: '9999999999',
    });
    expect(codeOf(unknown)).toBe('NOT_FOUND');
    const known: any = (
      await gql(RESOLVE_PAYSTACK_ACCOUNT, { bankCode: '058', accountNumber: '0123456789' })
    ).data;
    expect(known.resolvePaystackAccount.accountName).toBe('HILL TOP SCHOOL');

    const created: any = (
      await gql(CREATE_PAYSTACK_SUBACCOUNT, {
        input: { bankCode: '058', bankName: 'Guaranty Trust Bank', accountNumber: '0123456789' },
      })
    ).data;
    expect(created.createPaystackSubaccount).toMatchObject({
      id: seeded.school.id,
      paystackSubaccount: { accountName: 'HILL TOP SCHOOL', feeBearer: 'PARENT', status: 'ACTIVE' },
    });
    const bearer: any = (await gql(SET_FEE_BEARER, { input: { feeBearer: 'SCHOOL' } })).data;
    expect(bearer.setFeeBearer.paystackSubaccount).toEqual({ feeBearer: 'SCHOOL' });
    const [schoolRec] = await records('schools');
    expect(schoolRec.paystackSubaccount).toMatchObject({
      feeBearer: 'SCHOOL',
      accountNumber: '0123456789',
    });

    const rule = (minPartPaymentMode: string, minPartPaymentValue: number) =>
      gql(UPDATE_FEE_PAYMENT_SETTINGS, { input: { minPartPaymentMode, minPartPaymentValue } });
    expect((await rule('PERCENT', 120)).errors?.[0].message).toBe(
      "A percentage can't be more than 100.",
    );
    expect((await rule('AMOUNT', 0)).errors?.[0].message).toBe('The minimum must be above 0.');
    const saved: any = (await rule('PERCENT', 50)).data;
    expect(saved.updateFeePaymentSettings).toMatchObject({
      minPartPaymentMode: 'PERCENT',
      minPartPaymentValue: 50,
      payoutAccountUsable: true,
      payoutAccount: { bankCode: '058', feeBearer: 'SCHOOL' },
    });
    const none: any = (await rule('NONE', 40)).data;
    expect(none.updateFeePaymentSettings.minPartPaymentValue).toBe(0);

    // An account kept from before live payments is flagged by the server as needing setting up.
    await s.client.control('POST', '/edit', {
      store: 'schools',
      id: seeded.school.id,
      set: { feePaymentSettings: { payoutAccountUsable: false } },
    });
    const flagged: any = (await gql(FEE_PAYMENT_SETTINGS)).data;
    expect(flagged.feePaymentSettings.payoutAccountUsable).toBe(false);
    expect(codeOf(await gql(FEE_PAYMENT_SETTINGS, {}, seeded.staff[0].token))).toBe('FORBIDDEN');
  });
});
