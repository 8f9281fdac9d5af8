/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// One school's money as each screen counts it: the home panel, the finance page (its figures and
// its fees tab) and the analytics finance section agree to the naira, over a copy the real sync
// engine pulled from the school server after the bills and payments were made through its
// operations: bills from the term's fee structure, payments with and without a bill, a reversal.
import { describe, expect, it } from 'vitest';
import { engineSuite } from '@test/support/engineSuite';
import { REVERSE_PAYMENT } from '../../features/finance/api/ledgerDocuments';
import { TERM_STUDENT_FEES } from '../../sync/operations/financeDocuments';
import { buildAnalyticsContext } from '../../features/analytics/engine';
import { loadHomeStats } from '../../features/analytics/home/homeStats';
import { loadFinance } from '../../features/analytics/sections/finance';
import { financeFigures, termFeeTotals } from '../../features/finance/financeRows';
import { ADA, BOLA, CHIDI, hex, moneySchoolWorld } from './moneySchoolWorld';
import { readSchoolMoney } from './schoolMoney';

const suite = engineSuite('money-agreement');
const { seedSchool, call, billTuition, pay, pulledCopy } = moneySchoolWorld(suite);

const TERM = hex('7e', 1);
// The term runs around today, so a payment recorded now falls in it.
const TERMS = [
  {
    id: TERM,
    name: 'First Term',
    start: '2000-01-03T00:00:00.000Z',
    end: '2099-12-18T00:00:00.000Z',
  },
];

describe('money on every screen', { timeout: 120_000 }, () => {
  it('home, finance and analytics count the same bills, payments and debt', async () => {
    await seedSchool({ terms: TERMS, currentTerm: 0, pupils: 3 });
    await billTuition(TERM, 50000);
    const billOf = async (student: string) =>
      ((await call(TERM_STUDENT_FEES, { term: TERM })) as any[]).find(
        (r) => r.studentId === student,
      );
    // Ada: ₦30,000 at the desk without her bill, then ₦20,000 on it, then ₦4,000 more (a credit).
    await pay(ADA, 30000);
    await pay(ADA, 20000, (await billOf(ADA)).invoiceId);
    await pay(ADA, 4000);
    // Bola pays ₦15,000 on her bill; Chidi's ₦5,000 is reversed.
    await pay(BOLA, 15000, (await billOf(BOLA)).invoiceId);
    await call(REVERSE_PAYMENT, { id: await pay(CHIDI, 5000), reason: 'Cheque bounced' });

    const { db, schoolId } = await pulledCopy();

    const home = (await loadHomeStats({ schoolId, termId: TERM, db, strict: true })).fees;
    const money = await readSchoolMoney((sql, params) => db.select(sql, params), schoolId);
    const page = financeFigures(money, []);
    const feesTab = termFeeTotals((await call(TERM_STUDENT_FEES, { term: TERM })) as any[]);
    const context = await buildAnalyticsContext({ schoolId, termId: TERM, db, strict: true });
    const analytics = await loadFinance(context);
    const tile = (label: string) => analytics.tiles.find((t) => t.label === label)?.value;

    // Collected: 30,000 + 20,000 + 4,000 + 15,000; the reversed 5,000 is not.
    const collected = 69000;
    // Owed: Bola 35,000 and Chidi 50,000; Ada's 4,000 credit lowers nobody else's bill.
    const outstanding = 85000;
    const billed = 150000;
    expect({
      home: [home.collectedTerm, home.outstanding, home.billedTerm],
      page: [page.collected, page.outstanding, billed],
      feesTab: [feesTab.paid, feesTab.owed, feesTab.billed],
      analytics: [analytics.headline?.collected, analytics.headline?.outstanding, billed],
    }).toEqual({
      home: [collected, outstanding, billed],
      page: [collected, outstanding, billed],
      feesTab: [collected, outstanding, billed],
      analytics: [collected, outstanding, billed],
    });
    expect([tile('Fees billed'), tile('Collected'), tile('Outstanding')]).toEqual([
      '₦150,000',
      '₦69,000',
      '₦85,000',
    ]);
    // Settled on the bills: Ada's 50,000 (not her credit) and Bola's 15,000, of 150,000.
    expect(home.collectionRate).toBe(43.3);
    expect(tile('Collection rate')).toBe('43.3%');
    // Ada's bill, paid partly without it, is paid on the finance page's list too.
    const adaBill = money.bills.find((b) => b.studentId === ADA)!;
    // Bills are paid oldest first here as on the server: the copy keeps when each was written.
    expect(money.bills.map((b) => typeof b.createdAt)).toEqual(['string', 'string', 'string']);
    expect(money.standings.get(adaBill.id)).toMatchObject({ balance: -4000, status: 'PAID' });
  });
});
