/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A payment counts toward the student's balance for its term whether or not it was recorded
// against a bill: the server settles the oldest open bills of the term with it, on the
// operation and on a push alike, and a reversal undoes exactly that. The bills come from the
// real operations (the term's fee structure applied, an other charge billed by hand).
import { type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  CREATE_PAYMENT,
  SAVE_FEE_STRUCTURE,
  TERM_STUDENT_FEES,
} from '../../../web/src/sync/operations/financeDocuments.js';
import {
  CREATE_INVOICE,
  GET_INVOICE_BALANCE,
} from '../../../web/src/features/finance/api/financeDocuments.js';
import { REVERSE_PAYMENT } from '../../../web/src/features/finance/api/ledgerDocuments.js';
import { STUDENT_FEES } from '../../../web/src/features/students/api/studentPageDocuments.js';
import { answerOf, callerOf } from '../support/documentCallers.js';
import { useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';
import { expectBothAccepted, expectBothRefused } from '../rules/writeRuleCases.js';

const SESSION = '5e0000000000000000000011';
const FIRST = '7e0000000000000000000011';
const SECOND = '7e0000000000000000000012';
const JSS1 = 'c10000000000000000000011';
const SEC1 = '5c0000000000000000000011';
const ADA = 'b00000000000000000000011';
const BOLA = 'b00000000000000000000012';

describe('payments settle the bills of their term', () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      school: { email: 'bursar@school.test', password: 'adminpass', sessionId: SESSION },
      records: {
        sessions: [{ id: SESSION, year: 2025, terms: [FIRST, SECOND], currentTerm: 1 }],
        terms: [
          {
            id: FIRST,
            name: 'First Term',
            session: SESSION,
            start: '2025-09-08T00:00:00.000Z',
            end: '2025-12-12T00:00:00.000Z',
          },
          { id: SECOND, name: 'Second Term', session: SESSION },
        ],
        classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC1] }],
        class_sections: [{ id: SEC1, class: JSS1, section: 'A', students: [ADA, BOLA] }],
        students: [
          { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'S1', class: SEC1 },
          { id: BOLA, firstName: 'Bola', lastName: 'Ade', studentId: 'S2', class: SEC1 },
        ],
      },
    });
    const token = seeded.school.token as string;
    const auth = { id: seeded.school.id as string, type: 'admin' };
    const call = callerOf(s.client)(token);
    const ok = async (doc: DocumentNode, variables: Record<string, unknown>) =>
      answerOf(await call(doc, variables));
    let temp = 0;
    const pushPayment = (change: Record<string, unknown>) =>
      push(s.client, 'SyncPayment', token, auth, 'payments', [{ changeId: changeId(), ...change }]);
    const pushNew = (data: Record<string, unknown>) =>
      pushPayment({ id: null, tempId: `temp_pay_${++temp}`, operation: 'create', data });
    const applyFees = (term: string, amount: number) =>
      ok(SAVE_FEE_STRUCTURE, {
        input: {
          term,
          defaults: [{ name: 'Tuition', amount }],
          classOverrides: [],
          dueDate: null,
          apply: true,
        },
      });
    const termRow = async (term: string, student = ADA) =>
      ((await ok(TERM_STUDENT_FEES, { term })) as any[]).find((r) => r.studentId === student);
    const stored = async () =>
      ((await s.client.control('GET', '/records?store=payments')).records as any[]).filter(
        (p) => !p._deleted,
      );
    return { call, ok, pushPayment, pushNew, applyFees, termRow, stored };
  }

  type World = Awaited<ReturnType<typeof school>>;

  const payment = (extra: Record<string, unknown>) => ({
    student: ADA,
    paymentType: 'Tuition',
    paymentMethod: 'CASH',
    status: 'SUCCESSFUL',
    ...extra,
  });

  it('follows each payment and reversal of a student on the operation and the push, oldest bill first', async () => {
    const w: World = await school();
    await w.applyFees(SECOND, 50000);
    const termBill = (await w.termRow(SECOND)).invoiceId as string;
    // An other charge of the same term, billed after the term's fees: it is paid second.
    const trip = (
      await w.ok(CREATE_INVOICE, {
        input: { student: ADA, term: SECOND, items: [{ description: 'Trip', amount: 10000 }] },
      })
    ).id as string;
    const ids: string[] = [];
    const recordByHand = async (extra: Record<string, unknown>) => {
      ids.push((await w.ok(CREATE_PAYMENT, { input: payment(extra) })).id);
    };
    const recordByPush = async (extra: Record<string, unknown>) => {
      const pushed = await w.pushNew(payment(extra));
      expect(pushed.conflicts).toEqual([]);
      ids.push(pushed.syncedIds[0]);
    };
    const steps: [string, () => Promise<unknown>, [number, number, string], number, number][] = [
      // what happens, term bill [paid, balance, status], trip's balance, all Ada owes
      [
        '₦30,000 recorded without a bill',
        () => recordByHand({ amount: 30000 }),
        [30000, 20000, 'PARTIALLY_PAID'],
        10000,
        30000,
      ],
      [
        '₦20,000 recorded on the term bill',
        () => recordByHand({ amount: 20000, invoice: termBill }),
        [50000, 0, 'PAID'],
        10000,
        10000,
      ],
      [
        '₦4,000 pushed from an offline computer, naming no bill or term',
        () => recordByPush({ amount: 4000 }),
        [50000, 0, 'PAID'],
        6000,
        6000,
      ],
      [
        'the ₦30,000 reversed',
        () => w.ok(REVERSE_PAYMENT, { id: ids[0], reason: 'Cheque bounced' }),
        [24000, 26000, 'PARTIALLY_PAID'],
        10000,
        36000,
      ],
      [
        'the pushed ₦4,000 reversed by a push',
        () =>
          w.pushPayment({
            id: ids[2],
            operation: 'update',
            baseVersion: null,
            data: { status: 'REVERSED', reversalReason: 'Entered twice' },
          }),
        [20000, 30000, 'PARTIALLY_PAID'],
        10000,
        40000,
      ],
    ];
    for (const [what, act, [paid, balance, status], tripBalance, owed] of steps) {
      await act();
      expect(await w.termRow(SECOND), what).toMatchObject({ amountPaid: paid, balance, status });
      expect(await w.ok(GET_INVOICE_BALANCE, { id: termBill }), what).toMatchObject({
        amountPaid: paid,
        balance,
        status,
      });
      expect((await w.ok(GET_INVOICE_BALANCE, { id: trip })).balance, what).toBe(tripBalance);
      expect((await w.ok(STUDENT_FEES, { studentId: ADA })).totalOutstanding, what).toBe(owed);
    }
    // Every payment is kept with the term it counts toward, the pushed one too.
    expect((await w.stored()).map((p) => p.term)).toEqual([SECOND, SECOND, SECOND]);
    // Another student's bill was never touched.
    expect(await w.termRow(SECOND, BOLA)).toMatchObject({ amountPaid: 0, balance: 50000 });
  });

  it('counts a pushed payment without a term in the term its date lies in', async () => {
    const w: World = await school();
    await w.applyFees(FIRST, 40000);
    await w.applyFees(SECOND, 50000);
    const pushed = await w.pushNew(payment({ amount: 15000, date: '2025-10-01T09:00:00.000Z' }));
    expect(pushed.conflicts).toEqual([]);
    expect(await w.termRow(FIRST)).toMatchObject({ amountPaid: 15000, balance: 25000 });
    expect(await w.termRow(SECOND)).toMatchObject({ amountPaid: 0, balance: 50000 });
  });

  it.each<[string, Record<string, unknown>, string | null]>([
    ['an online payment recorded by hand', { paymentMethod: 'ONLINE', amount: 7000 }, null],
    [
      'a method the school does not take',
      { paymentMethod: 'CHEQUE', amount: 7000 },
      'Choose cash, card, bank transfer, mobile money or online as the method.',
    ],
    ['an amount no number holds', { amount: 1e308 }, 'An amount can be at most ₦1,000,000,000.'],
    ['less than a kobo', { amount: 0.001 }, 'An amount must be at least ₦0.01.'],
  ])('%s: the operation and the push answer alike', async (_what, extra, refusal) => {
    const w: World = await school();
    const operation = await w.call(CREATE_PAYMENT, { input: payment(extra) });
    const pushed = await w.pushNew(payment(extra));
    if (refusal) {
      expectBothRefused(operation, pushed, refusal);
      // Nothing was kept, least of all an amount of null or 0.
      expect(await w.stored()).toEqual([]);
      return;
    }
    expectBothAccepted(operation, pushed);
    expect((await w.stored()).map((p) => [p.paymentMethod, p.amount])).toEqual([
      [extra.paymentMethod, extra.amount],
      [extra.paymentMethod, extra.amount],
    ]);
  });
});
