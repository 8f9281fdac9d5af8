/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  RECONCILE_PAYMENTS,
  REVERSE_PAYMENT,
  UNRECONCILE_PAYMENT,
} from '../../../web/src/features/finance/api/ledgerDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

const PAID = '9000000000000000000000aa';
const ALSO_PAID = '9000000000000000000000bb';
const WAITING = '9000000000000000000000cc';
const PAYER = '9000000000000000000000dd';
const HISTORY = `query RecordHistory($model: String!, $id: ID!) {
  recordHistory(model: $model, id: $id) { action reason changes { field from to } } }`;

describe('payment corrections', () => {
  const s = useServer();

  async function school() {
    const seeded = (await s.client.seed({
      teachers: [
        {
          email: 'bursar@school.test',
          firstName: 'Ife',
          lastName: 'Ojo',
          permissions: ['MANAGE_FINANCES'],
        },
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
      ],
      records: {
        students: [{ id: PAYER, firstName: 'Efe', lastName: 'Okon', studentId: 'JS1-001' }],
        payments: [
          { id: PAID, student: PAYER, amount: 5000, status: 'SUCCESSFUL', method: 'CASH' },
          { id: ALSO_PAID, student: PAYER, amount: 2500, status: 'SUCCESSFUL', method: 'TRANSFER' },
          { id: WAITING, student: PAYER, amount: 4000, status: 'PENDING', method: 'ONLINE' },
        ],
      },
    })) as any;
    const [bursar, ada] = seeded.teachers.map((t: any) => t.token as string);
    const gql = (document: any, variables: Record<string, unknown>, as = seeded.school.token) =>
      s.client.gql(print(document), variables, as);
    return { gql, bursar, ada, admin: seeded.school.token as string };
  }

  it('reverses a payment once, with a reason the ledger keeps, and only for finance', async () => {
    const { gql, ada, admin } = await school();
    expect(codeOf(await gql(REVERSE_PAYMENT, { id: PAID, reason: 'Paid twice' }, ada))).toBe(
      'FORBIDDEN',
    );
    expect(codeOf(await gql(REVERSE_PAYMENT, { id: PAID, reason: 'oops' }))).toBe('BAD_USER_INPUT');
    const done = await gql(REVERSE_PAYMENT, { id: PAID, reason: '  Paid twice  ' });
    expect((done.data as any).reversePayment).toMatchObject({
      id: PAID,
      status: 'REVERSED',
      reversalReason: 'Paid twice',
    });
    expect(codeOf(await gql(REVERSE_PAYMENT, { id: PAID, reason: 'Paid twice' }))).toBe(
      'BAD_USER_INPUT',
    );
    const history = await s.client.gql(HISTORY, { model: 'Payment', id: PAID }, admin);
    expect((history.data as any).recordHistory[0]).toMatchObject({
      action: 'PAYMENT_REVERSED',
      reason: 'Paid twice',
    });
  });

  it('reconciles a batch as one, refuses a batch with a reversed payment whole, and undoes one', async () => {
    const { gql, bursar } = await school();
    expect(codeOf(await gql(RECONCILE_PAYMENTS, { input: { ids: [PAID], reference: ' ' } }))).toBe(
      'BAD_USER_INPUT',
    );
    const both = await gql(
      RECONCILE_PAYMENTS,
      { input: { ids: [PAID, ALSO_PAID], reference: 'STMT-0412', note: null } },
      bursar,
    );
    const saved = (both.data as any).reconcilePayments;
    expect(saved.map((p: any) => p.reconciliationRef)).toEqual(['STMT-0412', 'STMT-0412']);
    expect(saved.every((p: any) => typeof p.reconciledAt === 'string')).toBe(true);

    expect(codeOf(await gql(UNRECONCILE_PAYMENT, { id: PAID, reason: 'no' }))).toBe(
      'BAD_USER_INPUT',
    );
    const undone = await gql(UNRECONCILE_PAYMENT, { id: PAID, reason: 'Wrong statement line' });
    expect((undone.data as any).unreconcilePayment).toEqual({
      id: PAID,
      reconciledAt: null,
      reconciliationRef: null,
    });
    expect(codeOf(await gql(UNRECONCILE_PAYMENT, { id: PAID, reason: 'Wrong statement' }))).toBe(
      'BAD_USER_INPUT',
    );

    await gql(REVERSE_PAYMENT, { id: ALSO_PAID, reason: 'Cheque bounced' });
    const mixed = await gql(RECONCILE_PAYMENTS, {
      input: { ids: [PAID, ALSO_PAID], reference: 'STMT-0413' },
    });
    expect(codeOf(mixed)).toBe('BAD_USER_INPUT');
    const after = await gql(UNRECONCILE_PAYMENT, { id: PAID, reason: 'Still not matched' });
    // The refused batch wrote nothing: the first payment is still not reconciled.
    expect(codeOf(after)).toBe('BAD_USER_INPUT');
  });

  it('reconciles only money received: a pending payment is refused, with its batch', async () => {
    const { gql } = await school();
    for (const ids of [[WAITING], [PAID, WAITING]])
      expect(
        codeOf(await gql(RECONCILE_PAYMENTS, { input: { ids, reference: 'STMT-0500' } })),
      ).toBe('BAD_USER_INPUT');
    // Nothing was written: the successful payment of the refused batch is not reconciled.
    expect(
      codeOf(await gql(UNRECONCILE_PAYMENT, { id: PAID, reason: 'Never matched at all' })),
    ).toBe('BAD_USER_INPUT');
  });
});
