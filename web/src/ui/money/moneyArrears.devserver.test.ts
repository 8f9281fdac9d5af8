/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// Arrears of an earlier term as each screen counts them: money recorded at the desk in a later
// term without naming a bill pays the student's oldest open bill first, so the fees tab, the
// finance page and the home panel all see last term's bill settled and agree on what is owed.
// The bills and the payment are made through the school server's operations and the copy is
// pulled by the real sync engine.
import { describe, expect, it } from 'vitest';
import { engineSuite } from '@test/support/engineSuite';
import { TERM_STUDENT_FEES } from '../../sync/operations/financeDocuments';
import { loadHomeStats } from '../../features/analytics/home/homeStats';
import { financeFigures, termFeeTotals } from '../../features/finance/financeRows';
import { ADA, hex, moneySchoolWorld } from './moneySchoolWorld';
import { readSchoolMoney } from './schoolMoney';

const suite = engineSuite('money-arrears');
const { seedSchool, call, billTuition, pay, pulledCopy } = moneySchoolWorld(suite);

const FIRST = hex('7e', 1);
const SECOND = hex('7e', 2);

// First Term is over; the second runs around today, so a payment recorded now falls in it.
const TERMS = [
  {
    id: FIRST,
    name: 'First Term',
    start: '2000-01-03T00:00:00.000Z',
    end: '2000-04-07T00:00:00.000Z',
  },
  {
    id: SECOND,
    name: 'Second Term',
    start: '2000-04-24T00:00:00.000Z',
    end: '2099-12-18T00:00:00.000Z',
  },
];

describe('arrears across terms', { timeout: 120_000 }, () => {
  it('money paid next term without a bill settles last term’s bill on every screen', async () => {
    await seedSchool({ terms: TERMS, currentTerm: 1, pupils: 2 });
    await billTuition(FIRST, 1000);
    // Ada brings ₦1,000 this (second) term and the bursar names no bill; Bola pays nothing.
    await pay(ADA, 1000);

    const { db, schoolId } = await pulledCopy();

    const money = await readSchoolMoney((sql, params) => db.select(sql, params), schoolId);
    // The payment really stands in the second term, the bills in the first.
    expect(money.payments.map((p) => p.termId)).toEqual([SECOND]);
    expect(new Set(money.bills.map((b) => b.termId))).toEqual(new Set([FIRST]));

    const feeRows = (await call(TERM_STUDENT_FEES, { term: FIRST })) as any[];
    const adaRow = feeRows.find((r) => r.studentId === ADA);
    const adaBill = money.bills.find((b) => b.studentId === ADA)!;
    const home = (await loadHomeStats({ schoolId, termId: SECOND, db, strict: true })).fees;
    const page = financeFigures(money, []);
    const feesTab = termFeeTotals(feeRows);

    // Ada's first-term bill: nothing owed on the fees tab and on the finance page.
    expect({
      feesTab: [adaRow.amountPaid, Math.max(0, adaRow.balance ?? 0)],
      finance: [money.standings.get(adaBill.id)?.balance, money.standings.get(adaBill.id)?.status],
    }).toEqual({ feesTab: [1000, 0], finance: [0, 'PAID'] });
    // Only Bola's ₦1,000 is owed, as the fees tab, the finance page and home each add it up.
    expect({
      feesTab: feesTab.owed,
      finance: page.outstanding,
      home: home.outstanding,
    }).toEqual({ feesTab: 1000, finance: 1000, home: 1000 });
    expect(home.owing).toBe(1);
    expect([page.collected, home.collectedTerm]).toEqual([1000, 1000]);
  });
});
