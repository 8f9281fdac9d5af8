import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext, type AnalyticsSection } from '../engine';
import { insert, labelled } from '../engine/testRows';
import { loadFinance } from './finance';

pageDbPerTest();

const T1 = 'term-1';

const load = async (period: { sessionId?: string; termId?: string } = {}) =>
  loadFinance(
    await buildAnalyticsContext({
      schoolId: 'school-1',
      ...period,
      classNames: ['JSS 1', 'JSS 2'],
    }),
  );

const value = (record: AnalyticsSection, label: string) => labelled(record.tiles, label).value;

let n = 0;
const payment = (fields: Record<string, unknown>) => {
  n += 1;
  return {
    id: `pay${n}`,
    status: 'SUCCESSFUL',
    payment_method: 'CASH',
    date: '2026-01-20',
    term_id: T1,
    ...fields,
  };
};

describe('the fees and finance section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: T1,
      session_id: 'ses',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert('classes', { id: 'c1', name: 'JSS 1', class_num: 0 });
    await insert('classes', { id: 'c2', name: 'JSS 2', class_num: 1 });
    await insert(
      'class_sections',
      { id: 'sec-a', class_id: 'c1', section: 'A' },
      { id: 'sec-b', class_id: 'c2', section: 'B' },
    );
    await insert(
      'students',
      { id: 'ada', student_id: 'N1', first_name: 'ada', last_name: 'okon', class_id: 'sec-a' },
      { id: 'bola', student_id: 'N2', first_name: 'Bola', last_name: 'Ade', class_id: 'sec-a' },
      { id: 'chi', student_id: 'N3', first_name: 'Chi', last_name: 'Eze', class_id: 'sec-b' },
    );
  });

  it('counts an overpaid bill only up to its total and a reversed payment only by status', async () => {
    await insert(
      'invoices',
      // Paid 12,000 of 10,000: settles 10,000, owes nothing, and its -2,000 balance adds nothing.
      { id: 'inv-over', student_id: 'ada', term_id: T1, total_amount: 10000 },
      { id: 'inv-part', student_id: 'bola', term_id: T1, total_amount: 10000 },
      { id: 'inv-none', student_id: 'chi', term_id: T1, total_amount: 5000 },
      { id: 'inv-chi2', student_id: 'chi', term_id: T1, total_amount: 500 },
      { id: 'inv-gone', student_id: 'chi', term_id: T1, total_amount: 90000, _deleted: 1 },
    );
    await insert(
      'payments',
      payment({ invoice_id: 'inv-over', student_id: 'ada', amount: 12000 }),
      payment({
        invoice_id: 'inv-part',
        student_id: 'bola',
        amount: 4000,
        payment_method: 'bank_transfer',
        date: '2026-02-03',
      }),
      payment({ invoice_id: 'inv-part', student_id: 'bola', amount: 3000, status: 'REVERSED' }),
      payment({ invoice_id: 'inv-none', student_id: 'chi', amount: 800, status: 'FAILED' }),
    );
    const record = await load({ termId: T1 });

    expect(labelled(record.tiles, 'Fees billed')).toMatchObject({
      value: '₦25,500',
      hint: '4 bills',
    });
    expect(labelled(record.tiles, 'Collected')).toMatchObject({
      value: '₦16,000',
      hint: '2 payments',
    });
    // 6,000 on Bola's bill and 5,500 on Chi's two; the overpaid bill owes nothing.
    expect(labelled(record.tiles, 'Outstanding')).toMatchObject({
      value: '₦11,500',
      tone: 'red',
      detail: 'debtors',
    });
    // (10,000 + 4,000) of 25,500.
    expect(labelled(record.tiles, 'Collection rate')).toMatchObject({
      value: '54.9%',
      tone: 'amber',
      detail: 'classes',
    });
    expect(value(record, 'Fully paid bills')).toBe('1');
    expect(value(record, 'Part paid bills')).toBe('1');
    expect(value(record, 'Unpaid bills')).toBe('2');
    expect(value(record, 'Students owing')).toBe('2');
    expect(value(record, 'Students who paid')).toBe('2');
    expect(value(record, 'Largest payment')).toBe('₦12,000');
    expect(record.headline).toEqual({ collected: 16000, outstanding: 11500 });

    expect(record.details.classes.rows).toEqual([
      {
        class: 'JSS 1 A',
        bills: '2',
        billed: '₦20,000',
        paid: '₦14,000',
        owed: '₦6,000',
        collected: '70%',
        to: '/admin/classes/sec-a',
      },
      {
        class: 'JSS 2 B',
        bills: '2',
        billed: '₦5,500',
        paid: '₦0',
        owed: '₦5,500',
        collected: '0%',
        to: '/admin/classes/sec-b',
      },
    ]);
    expect(record.details.debtors.rows).toEqual([
      {
        student: 'Bola Ade',
        class: 'JSS 1 A',
        bills: '1',
        owed: '₦6,000',
        to: '/admin/students/bola/fees',
      },
      {
        student: 'Chi Eze',
        class: 'JSS 2 B',
        bills: '2',
        owed: '₦5,500',
        to: '/admin/students/chi/fees',
      },
    ]);
    expect(record.bests).toEqual([
      { label: 'Best paying class', name: 'JSS 1 A', value: '70% collected', tone: 'best' },
      { label: 'Lowest paying class', name: 'JSS 2 B', value: '0% collected', tone: 'worst' },
      {
        label: 'Owes the most',
        name: 'Bola Ade',
        value: '₦6,000',
        tone: 'worst',
        to: '/admin/students/bola/fees',
      },
    ]);

    const chart = (title: string) => record.charts.find((c) => c.title === title);
    expect(chart('Payments by status')).toMatchObject({
      labels: ['Successful', 'Failed', 'Reversed'],
      series: [{ data: [2, 1, 1] }],
    });
    expect(chart('Collected by payment method')).toMatchObject({
      labels: ['Cash', 'Bank transfer'],
      series: [{ label: 'Collected (₦)', data: [12000, 4000] }],
    });
    expect(chart('Collected by month')).toMatchObject({
      labels: ['2026-01', '2026-02'],
      series: [{ label: 'Collected (₦)', data: [12000, 4000] }],
    });
    expect(chart('Billed, paid and owed by class')?.series).toEqual([
      { label: 'Billed (₦)', data: [20000, 5500] },
      { label: 'Paid (₦)', data: [14000, 0] },
      { label: 'Owed (₦)', data: [6000, 5500] },
    ]);
  });

  it('turns the net red when spending passes collections, and counts live scholarships', async () => {
    await insert('payments', payment({ student_id: 'ada', amount: 5000 }));
    await insert(
      'expenses',
      { id: 'e1', category: 'REPAIRS', amount: 4000, date: '2026-02-01', payee: 'Fixers' },
      { id: 'e2', category: 'repairs', amount: 1500, date: '2026-02-02', term_id: T1 },
      { id: 'e3', category: null, amount: 700, date: '2026-03-01' },
      // Outside the term by date, and gone.
      { id: 'e4', category: 'FUEL', amount: 9000, date: '2025-12-01' },
      { id: 'e5', category: 'FUEL', amount: 9000, date: '2026-02-01', _deleted: 1 },
    );
    await insert(
      'scholarships',
      {
        id: 'sc1',
        student_id: 'ada',
        name: 'Merit',
        amount: 20000,
        status: 'ACTIVE',
        awarded_date: '2026-01-10',
      },
      {
        id: 'sc2',
        student_id: 'bola',
        name: 'Sport',
        amount: 5000,
        status: 'revoked',
        awarded_date: '2026-01-11',
      },
      {
        id: 'sc3',
        student_id: 'chi',
        name: 'Old',
        amount: 5000,
        status: 'ACTIVE',
        awarded_date: '2025-06-01',
      },
    );
    const record = await load({ termId: T1 });

    expect(labelled(record.tiles, 'Expenses')).toMatchObject({
      value: '₦6,200',
      hint: '3 entries',
      detail: 'expenses',
    });
    expect(labelled(record.tiles, 'Collected less expenses')).toMatchObject({
      value: '₦-1,200',
      tone: 'red',
    });
    expect(labelled(record.tiles, 'Scholarships')).toMatchObject({
      value: '1',
      hint: '₦20,000',
      to: '/admin/scholarships',
    });
    // Nothing billed: no rate and no tone.
    expect(labelled(record.tiles, 'Collection rate')).toEqual({
      label: 'Collection rate',
      value: '—',
      detail: 'classes',
    });
    expect(record.bests).toEqual([
      {
        label: 'Largest expense category',
        name: 'Repairs',
        value: '₦5,500',
        tone: 'worst',
        neutral: true,
      },
    ]);
    expect(record.details.expenses.rows).toEqual([
      {
        date: '2026-02-01',
        category: 'Repairs',
        payee: 'Fixers',
        amount: '₦4,000',
        to: '/admin/finance',
      },
      {
        date: '2026-02-02',
        category: 'Repairs',
        payee: '—',
        amount: '₦1,500',
        to: '/admin/finance',
      },
      { date: '2026-03-01', category: 'Not set', payee: '—', amount: '₦700', to: '/admin/finance' },
    ]);

    const everything = await load();
    expect(labelled(everything.tiles, 'Collected less expenses')).toMatchObject({
      value: '₦-10,200',
      tone: 'red',
    });
    expect(value(everything, 'Scholarships')).toBe('2');
  });

  it('is green when collections cover spending', async () => {
    await insert('payments', payment({ student_id: 'ada', amount: 5000 }));
    await insert('expenses', { id: 'e1', category: 'FUEL', amount: 5000, date: '2026-02-01' });
    const record = await load();
    expect(labelled(record.tiles, 'Collected less expenses')).toMatchObject({
      value: '₦0',
      tone: 'green',
    });
  });
});
