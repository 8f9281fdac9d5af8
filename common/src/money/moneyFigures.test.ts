import { describe, expect, it } from 'vitest';
import {
  appliedPayments,
  billStandings,
  billTotals,
  collectedOf,
  type MoneyBill,
  type MoneyPayment,
} from './moneyFigures';

const NOW = new Date('2026-03-01T12:00:00.000Z');

const bill = (id: string, total: number, extra: Partial<MoneyBill> = {}): MoneyBill => ({
  id,
  studentId: 'ada',
  termId: 'first',
  total,
  createdAt: `2026-01-0${id.slice(-1)}T00:00:00.000Z`,
  ...extra,
});

let n = 0;
const pay = (amount: unknown, extra: Partial<MoneyPayment> = {}): MoneyPayment => ({
  id: `p${(n += 1)}`,
  studentId: 'ada',
  invoiceId: null,
  termId: 'first',
  amount,
  status: 'SUCCESSFUL',
  ...extra,
});

describe('appliedPayments', () => {
  it.each<[string, MoneyBill[], MoneyPayment[], Record<string, number>]>([
    [
      'a payment made without a bill settles the bill of its term',
      [bill('b1', 50000)],
      [pay(30000)],
      { b1: 30000 },
    ],
    [
      'one made without a bill and one on the bill add up on it',
      [bill('b1', 50000)],
      [pay(30000), pay(20000, { invoiceId: 'b1' })],
      { b1: 50000 },
    ],
    [
      'the oldest open bill is paid first, the rest goes to the next',
      [bill('b2', 10000), bill('b1', 50000)],
      [pay(55000)],
      { b1: 50000, b2: 5000 },
    ],
    [
      'a bill paid beyond its total passes the rest to the next open bill',
      [bill('b1', 50000), bill('b2', 10000)],
      [pay(56000, { invoiceId: 'b1' })],
      { b1: 50000, b2: 6000 },
    ],
    [
      'more than every bill asks stays on the newest as a credit',
      [bill('b1', 50000), bill('b2', 10000)],
      [pay(70000)],
      { b1: 50000, b2: 20000 },
    ],
    [
      'a payment of another student settles nothing here',
      [bill('b1', 50000)],
      [pay(30000, { studentId: 'bola' })],
      { b1: 0 },
    ],
    [
      'one made in a later term without a bill pays the arrears of an earlier term first',
      [bill('b1', 1000), bill('b2', 800, { termId: 'second' })],
      [pay(1000, { termId: 'second' })],
      { b1: 1000, b2: 0 },
    ],
    [
      'what is left after the arrears goes to the later bill, then stands as a credit',
      [bill('b1', 1000), bill('b2', 800, { termId: 'second' })],
      [pay(1500, { termId: 'second' }), pay(900, { invoiceId: 'b2', termId: 'second' })],
      { b1: 1000, b2: 1400 },
    ],
    [
      'reversed, pending and failed payments settle nothing',
      [bill('b1', 50000)],
      [
        pay(30000, { status: 'REVERSED' }),
        pay(30000, { status: 'PENDING', invoiceId: 'b1' }),
        pay(30000, { status: 'FAILED' }),
      ],
      { b1: 0 },
    ],
    [
      'amounts no rule would accept count as nothing; sums stay to the kobo',
      [bill('b1', 1)],
      [pay(1e308), pay('500'), pay(0.1), pay(0.2)],
      { b1: 0.3 },
    ],
  ])('%s', (_name, bills, payments, expected) => {
    expect(Object.fromEntries(appliedPayments(bills, payments))).toEqual(expected);
  });
});

describe('bill standings and totals', () => {
  it('follows each payment and reversal of a student, and totals what every screen shows', () => {
    const bills = [
      bill('b1', 50000, { dueDate: '2026-06-01T00:00:00.000Z' }),
      bill('b2', 20000, { studentId: 'bola', dueDate: '2026-02-01T00:00:00.000Z' }),
    ];
    const steps: [MoneyPayment, number, string][] = [
      [pay(30000), 20000, 'PARTIALLY_PAID'],
      [pay(20000, { invoiceId: 'b1' }), 0, 'PAID'],
      [pay(5000), -5000, 'PAID'],
    ];
    const payments: MoneyPayment[] = [];
    for (const [payment, balance, status] of steps) {
      payments.push(payment);
      const standing = billStandings(bills, payments, NOW).get('b1');
      expect(standing).toMatchObject({ balance, status });
    }
    // The first payment is reversed: the bill owes it again.
    payments[0] = { ...payments[0], status: 'REVERSED' };
    const standings = billStandings(bills, payments, NOW);
    expect(standings.get('b1')).toMatchObject({ amountPaid: 25000, balance: 25000 });
    expect(standings.get('b2')).toMatchObject({ balance: 20000, status: 'OVERDUE' });
    expect(billTotals(bills, standings)).toEqual({
      bills: 2,
      billed: 70000,
      paidOnBills: 25000,
      outstanding: 45000,
      owing: 2,
    });
    expect(collectedOf(payments)).toEqual({ amount: 25000, count: 2 });
  });

  it('counts a credit as no debt and never as more paid than billed', () => {
    const bills = [bill('b1', 40000), bill('b2', 10000, { studentId: 'bola' })];
    const standings = billStandings(bills, [pay(50000, { invoiceId: 'b1' })], NOW);
    expect(standings.get('b1')?.balance).toBe(-10000);
    expect(billTotals(bills, standings)).toMatchObject({
      paidOnBills: 40000,
      outstanding: 10000,
      owing: 1,
    });
  });
});
