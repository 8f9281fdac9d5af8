/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// Arrears of an earlier term as each screen counts them: money recorded at the desk in a later
// term without naming a bill pays the student's oldest open bill first, so the fees tab, the
// finance page and the home panel all see last term's bill settled and agree on what is owed.
// The bills and the payment are made through the school server's operations and the copy is
// pulled by the real sync engine.
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import { engineSuite } from '../../../test/support/engineSuite';
import { CREATE_PAYMENT, SAVE_FEE_STRUCTURE, TERM_STUDENT_FEES } from '../../sync/operations';
import { loadHomeStats } from '../../features/analytics/home/homeStats';
import { financeFigures, termFeeTotals } from '../../features/finance/financeRows';
import { readSchoolMoney } from './schoolMoney';

const suite = engineSuite('money-arrears');

const hex = (prefix: string, n = 0) => `${prefix}${String(n).padStart(4, '0')}`.padEnd(24, '0');
const SESSION = hex('5e');
const FIRST = hex('7e', 1);
const SECOND = hex('7e', 2);
const JSS1 = hex('c1');
const SEC = hex('a1');
const [ADA, BOLA] = [1, 2].map((n) => hex('b0', n));
const STORES = [
  'sessions',
  'terms',
  'classes',
  'class_sections',
  'students',
  'invoices',
  'payments',
];

function school() {
  return {
    sessions: [{ id: SESSION, year: 2025, terms: [FIRST, SECOND], currentTerm: 1 }],
    // First Term is over; the second runs around today, so a payment recorded now falls in it.
    terms: [
      {
        id: FIRST,
        name: 'First Term',
        session: SESSION,
        start: '2000-01-03T00:00:00.000Z',
        end: '2000-04-07T00:00:00.000Z',
      },
      {
        id: SECOND,
        name: 'Second Term',
        session: SESSION,
        start: '2000-04-24T00:00:00.000Z',
        end: '2099-12-18T00:00:00.000Z',
      },
    ],
    classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC] }],
    class_sections: [{ id: SEC, class: JSS1, section: 'A', students: [ADA, BOLA] }],
    students: [
      { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'S1', class: SEC },
      { id: BOLA, firstName: 'Bola', lastName: 'Ade', studentId: 'S2', class: SEC },
    ],
  };
}

async function call(doc: DocumentNode, variables: Record<string, unknown>) {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: {
      'content-type': 'application/json',
      authorization: `Bearer ${suite.seeded.school.token}`,
    },
    body: JSON.stringify({ query: print(doc), variables }),
  });
  const answer = (await res.json()) as { data: Record<string, any>; errors?: unknown[] };
  expect(answer.errors, JSON.stringify(answer.errors)).toBeUndefined();
  return Object.values(answer.data)[0];
}

describe('arrears across terms', { timeout: 120_000 }, () => {
  it('money paid next term without a bill settles last term’s bill on every screen', async () => {
    await suite.seed(school());
    await call(SAVE_FEE_STRUCTURE, {
      input: {
        term: FIRST,
        defaults: [{ name: 'Tuition', amount: 1000 }],
        classOverrides: [],
        dueDate: null,
        apply: true,
      },
    });
    // Ada brings ₦1,000 this (second) term and the bursar names no bill; Bola pays nothing.
    await call(CREATE_PAYMENT, {
      input: {
        student: ADA,
        amount: 1000,
        paymentType: 'Tuition',
        paymentMethod: 'CASH',
        status: 'SUCCESSFUL',
      },
    });

    const client = await suite.client({ stores: STORES });
    for (const store of STORES) await client.engine.syncOne(store);
    const db = client.db._getDb()!;
    const schoolId = suite.seeded.school.id;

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
