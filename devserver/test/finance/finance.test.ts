/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  CREATE_PAYMENT,
  RESET_STUDENT_TERM_FEES,
  SAVE_FEE_STRUCTURE,
  SET_STUDENT_TERM_FEES,
  TERM_STUDENT_FEES,
} from '../../../web/src/sync/operations/financeDocuments.js';
import {
  AWARD_SCHOLARSHIP,
  CREATE_EXPENSE,
  CREATE_INVOICE,
  DELETE_EXPENSE,
  DELETE_INVOICE,
  FEE_STRUCTURE,
  GET_FINANCE_SUMMARY,
  GET_INVOICE_BALANCE,
  REVOKE_SCHOLARSHIP,
  UPDATE_SCHOLARSHIP,
} from '../../../web/src/features/finance/api/financeDocuments.js';
import { REVERSE_PAYMENT } from '../../../web/src/features/finance/api/ledgerDocuments.js';
import { STUDENT_FEES } from '../../../web/src/features/students/api/studentPageDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

const SESSION = '5e0000000000000000000001';
const FIRST = '7e0000000000000000000001';
const SECOND = '7e0000000000000000000002';
const JSS1 = 'c10000000000000000000001';
const JSS2 = 'c10000000000000000000002';
const SEC1 = '5c0000000000000000000001';
const SEC2 = '5c0000000000000000000002';
const ADA = 'b00000000000000000000001';
const BOLA = 'b00000000000000000000002';
const CHIDI = 'b00000000000000000000003';
const LEFT = 'b00000000000000000000004';

const HISTORY = `query RecordHistory($model: String!, $id: ID!) {
  recordHistory(model: $model, id: $id) { action reason } }`;

describe('finance', () => {
  const s = useServer();

  async function school() {
    const seeded = (await s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        sessionId: SESSION,
      },
      teachers: [
        { email: 'bursar@school.test', firstName: 'Ife', permissions: ['MANAGE_FINANCES'] },
        { email: 'ada@school.test', firstName: 'Ada' },
      ],
      records: {
        sessions: [{ id: SESSION, year: 2025, terms: [FIRST, SECOND], currentTerm: 1 }],
        terms: [
          { id: FIRST, name: 'First Term', session: SESSION },
          { id: SECOND, name: 'Second Term', session: SESSION },
        ],
        classes: [
          { id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC1] },
          { id: JSS2, name: 'JSS 2', classNum: 1, sections: [SEC2] },
        ],
        class_sections: [
          { id: SEC1, class: JSS1, section: 'A' },
          { id: SEC2, class: JSS2, section: 'A' },
        ],
        students: [
          { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'S1', class: SEC1 },
          { id: BOLA, firstName: 'Bola', lastName: 'Ade', studentId: 'S2', class: SEC1 },
          { id: CHIDI, firstName: 'Chidi', lastName: 'Eze', studentId: 'S3', class: SEC2 },
          {
            id: LEFT,
            firstName: 'Gone',
            lastName: 'Away',
            studentId: 'S4',
            class: SEC2,
            status: 'GRADUATED',
          },
        ],
      },
    })) as any;
    const [bursar, plain] = seeded.teachers.map((t: any) => t.token as string);
    const admin = seeded.school.token as string;
    const gql = async (doc: DocumentNode, variables: Record<string, unknown>, as = admin) =>
      s.client.gql(print(doc), variables, as);
    const ok = async (doc: DocumentNode, variables: Record<string, unknown>, as = admin) => {
      const answer = await gql(doc, variables, as);
      expect(answer.errors, JSON.stringify(answer.errors)).toBeUndefined();
      return answer.data as any;
    };
    return { gql, ok, admin, bursar, plain, schoolId: seeded.school.id as string };
  }

  const structure = (apply: boolean, term = SECOND) => ({
    input: {
      term,
      defaults: [
        { name: 'Tuition', amount: 50000 },
        { name: 'Uniform', amount: 10000 },
      ],
      classOverrides: [
        {
          classId: JSS2,
          items: [
            { name: 'Tuition', amount: 60000 },
            { name: 'Uniform', amount: 0 },
          ],
        },
      ],
      dueDate: '2099-01-09T00:00:00.000Z',
      apply,
    },
  });

  it('holds every money document to finance holders of the school', async () => {
    const { gql, ok, plain, bursar } = await school();
    const documents: [DocumentNode, Record<string, unknown>][] = [
      [FEE_STRUCTURE, { term: SECOND }],
      [SAVE_FEE_STRUCTURE, structure(false)],
      [TERM_STUDENT_FEES, { term: SECOND }],
      [CREATE_INVOICE, { input: { student: ADA, items: [{ description: 'Trip', amount: 5 }] } }],
      [CREATE_EXPENSE, { input: { amount: 10 } }],
      [GET_FINANCE_SUMMARY, { input: {} }],
      [AWARD_SCHOLARSHIP, { input: { student: ADA, name: 'Merit', amount: 5 } }],
    ];
    for (const [doc, vars] of documents) {
      expect(codeOf(await gql(doc, vars, plain)), print(doc).slice(0, 40)).toBe('FORBIDDEN');
      await ok(doc, vars, bursar);
    }
    // Another school's records are not found, whatever the caller holds.
    const other = (await s.client.seed({
      school: { email: 'other@school.test', password: 'otherpass', name: 'Other' },
    })) as any;
    expect(codeOf(await gql(TERM_STUDENT_FEES, { term: SECOND }, other.school.token))).toBe(
      'NOT_FOUND',
    );
  });

  it('applies a structure by class, leaves hand-adjusted bills alone, and counts what it did', async () => {
    const { ok, gql } = await school();
    expect(
      codeOf(
        await gql(SAVE_FEE_STRUCTURE, {
          input: {
            term: SECOND,
            defaults: [
              { name: 'Uniform', amount: 1 },
              { name: 'uniform ', amount: 2 },
            ],
          },
        }),
      ),
    ).toBe('BAD_USER_INPUT');

    const adjusted = await ok(SET_STUDENT_TERM_FEES, {
      input: {
        student: BOLA,
        term: SECOND,
        items: [{ description: 'Tuition', amount: 25000 }],
        note: ' Staff child ',
      },
    });
    expect(adjusted.setStudentTermFees).toMatchObject({
      adjusted: true,
      totalAmount: 25000,
      note: 'Staff child',
      kind: 'TERM',
    });

    const first = await ok(SAVE_FEE_STRUCTURE, structure(true));
    expect(first.saveFeeStructure.applied).toEqual({
      created: 2,
      updated: 0,
      adjusted: 1,
      unchanged: 0,
    });
    expect(first.saveFeeStructure.structure.appliedAt).toEqual(expect.any(String));
    // The same structure again has nothing new to tell anyone, the hand-set bill included.
    const again = await ok(SAVE_FEE_STRUCTURE, structure(true));
    expect(again.saveFeeStructure.applied).toEqual({
      created: 0,
      updated: 0,
      adjusted: 0,
      unchanged: 3,
    });
    const raised = structure(true);
    raised.input.defaults[0].amount = 55000;
    expect((await ok(SAVE_FEE_STRUCTURE, raised)).saveFeeStructure.applied).toEqual({
      created: 0,
      updated: 1,
      adjusted: 1,
      unchanged: 1,
    });

    const rows = (await ok(TERM_STUDENT_FEES, { term: SECOND })).termStudentFees;
    // Only students still at school are billed.
    expect(rows.map((r: any) => [r.studentName, r.totalAmount, r.adjusted])).toEqual([
      ['Ada Obi', 65000, false],
      ['Bola Ade', 25000, true],
      ['Chidi Eze', 60000, false],
    ]);
    expect(rows[2]).toMatchObject({ className: 'JSS 2', classNum: 1, section: 'A' });

    const reset = await ok(RESET_STUDENT_TERM_FEES, { invoice: adjusted.setStudentTermFees.id });
    expect(reset.resetStudentTermFees).toMatchObject({ adjusted: false, totalAmount: 65000 });
    expect(
      codeOf(await gql(RESET_STUDENT_TERM_FEES, { invoice: adjusted.setStudentTermFees.id })),
    ).toBe('BAD_USER_INPUT');
  });

  it("starts a term's structure from the previous term's, marked as copied", async () => {
    const { ok } = await school();
    expect((await ok(FEE_STRUCTURE, { term: FIRST })).feeStructure).toBeNull();
    await ok(SAVE_FEE_STRUCTURE, structure(false, FIRST));
    const copied = (await ok(FEE_STRUCTURE, { term: SECOND })).feeStructure;
    expect(copied).toMatchObject({
      termId: SECOND,
      copiedFromTermId: FIRST,
      appliedAt: null,
      defaults: [
        { name: 'Tuition', amount: 50000 },
        { name: 'Uniform', amount: 10000 },
      ],
    });
    // Read twice, it is the same structure, not a second copy.
    expect((await ok(FEE_STRUCTURE, { term: SECOND })).feeStructure.id).toBe(copied.id);
  });

  it('counts successful payments on a bill, shows a credit, and carries earlier terms', async () => {
    const { ok, gql } = await school();
    await ok(SAVE_FEE_STRUCTURE, structure(true, FIRST));
    const first = (await ok(TERM_STUDENT_FEES, { term: FIRST })).termStudentFees;
    const adaFirst = first.find((r: any) => r.studentId === ADA);
    const pay = (amount: number, extra: Record<string, unknown> = {}) =>
      gql(CREATE_PAYMENT, {
        input: {
          student: ADA,
          invoice: adaFirst.invoiceId,
          amount,
          paymentType: 'Tuition',
          paymentMethod: 'CASH',
          status: 'SUCCESSFUL',
          ...extra,
        },
      });
    const paid = (await pay(20000, { receiptNumber: ' R-1 ' })).data as any;
    expect(paid.createPayment).toMatchObject({ receiptNumber: 'R-1', status: 'SUCCESSFUL' });
    expect(codeOf(await pay(100, { receiptNumber: 'r-1' }))).toBe('BAD_USER_INPUT');
    expect(codeOf(await pay(0))).toBe('BAD_USER_INPUT');
    expect(codeOf(await pay(100, { paymentMethod: 'CHEQUE' }))).toBe('BAD_USER_INPUT');
    await pay(5000, { status: 'PENDING' });

    const balance = (await ok(GET_INVOICE_BALANCE, { id: adaFirst.invoiceId })).invoice;
    expect(balance).toMatchObject({ amountPaid: 20000, balance: 40000, status: 'PARTIALLY_PAID' });

    // A payment made by a parent online (recorded by the server) counts as well.
    await s.client.control('POST', '/online-payment', {
      student: ADA,
      invoice: adaFirst.invoiceId,
      amount: 10000,
    });
    expect((await ok(GET_INVOICE_BALANCE, { id: adaFirst.invoiceId })).invoice.balance).toBe(30000);

    const second = (await ok(TERM_STUDENT_FEES, { term: SECOND })).termStudentFees;
    expect(second.find((r: any) => r.studentId === ADA)).toMatchObject({
      invoiceId: null,
      previousBalance: 30000,
    });

    // Lowered below what was paid, the bill shows a credit.
    await ok(SET_STUDENT_TERM_FEES, {
      input: { student: ADA, term: FIRST, items: [{ description: 'Tuition', amount: 25000 }] },
    });
    const fees = (await ok(STUDENT_FEES, { studentId: ADA })).studentFees;
    expect(fees.invoices[0]).toMatchObject({ amountPaid: 30000, balance: -5000, status: 'PAID' });
    expect(fees.totalPaid).toBe(30000);
  });

  it('reverses a successful payment once and the bill stops counting it', async () => {
    const { ok, gql } = await school();
    const invoice = (
      await ok(CREATE_INVOICE, {
        input: { student: ADA, items: [{ description: 'Trip', amount: 8000 }] },
      })
    ).createInvoice;
    const payment = (
      await ok(CREATE_PAYMENT, {
        input: {
          student: ADA,
          invoice: invoice.id,
          amount: 8000,
          paymentType: 'Excursion',
          paymentMethod: 'BANK_TRANSFER',
          status: 'SUCCESSFUL',
        },
      })
    ).createPayment;
    expect(payment.receiptNumber).toMatch(/^RCP-\d{5}$/);
    expect((await ok(GET_INVOICE_BALANCE, { id: invoice.id })).invoice.status).toBe('PAID');
    expect(codeOf(await gql(REVERSE_PAYMENT, { id: payment.id, reason: ' abcd ' }))).toBe(
      'BAD_USER_INPUT',
    );
    await ok(REVERSE_PAYMENT, { id: payment.id, reason: 'Bank returned it' });
    expect((await ok(GET_INVOICE_BALANCE, { id: invoice.id })).invoice).toMatchObject({
      amountPaid: 0,
      status: 'UNPAID',
    });
    expect(codeOf(await gql(REVERSE_PAYMENT, { id: payment.id, reason: 'Bank returned it' }))).toBe(
      'BAD_USER_INPUT',
    );
    const pending = (
      await ok(CREATE_PAYMENT, {
        input: { student: ADA, amount: 100, paymentType: 'Excursion', status: 'PENDING' },
      })
    ).createPayment;
    expect(codeOf(await gql(REVERSE_PAYMENT, { id: pending.id, reason: 'Never arrived' }))).toBe(
      'BAD_USER_INPUT',
    );

    // Deleting the bill keeps the payments made on it.
    expect((await ok(DELETE_INVOICE, { id: invoice.id })).deleteInvoice.success).toBe(true);
    expect(codeOf(await gql(GET_INVOICE_BALANCE, { id: invoice.id }))).toBe('NOT_FOUND');
    const kept = await s.client.control('GET', `/records?store=payments`);
    expect((kept.records as any[]).some((p) => p.id === payment.id && !p._deleted)).toBe(true);
  });

  it('sums successful income by type and expenses by category in the range', async () => {
    const { ok, gql } = await school();
    const pay = (amount: number, paymentType: string, status = 'SUCCESSFUL') =>
      ok(CREATE_PAYMENT, { input: { student: ADA, amount, paymentType, status } });
    await pay(30000, 'Tuition');
    await pay(2000, 'Uniform');
    await pay(5000, 'Uniform');
    await pay(9999, 'Tuition', 'FAILED');
    await ok(CREATE_EXPENSE, { input: { amount: 40000, category: 'SALARIES' } });
    const old = (
      await ok(CREATE_EXPENSE, {
        input: { amount: 100, category: 'UTILITIES', date: '2020-01-05T00:00:00.000Z' },
      })
    ).createExpense;
    expect(codeOf(await gql(CREATE_EXPENSE, { input: { amount: 0 } }))).toBe('BAD_USER_INPUT');

    const all = (await ok(GET_FINANCE_SUMMARY, { input: {} })).financeSummary;
    expect(all).toMatchObject({ totalIncome: 37000, totalExpenses: 40100, net: -3100 });
    expect(all.incomeByType).toEqual([
      { key: 'Tuition', label: 'Tuition', total: 30000 },
      { key: 'Uniform', label: 'Uniform', total: 7000 },
    ]);
    expect(all.topIncomeSource).toMatchObject({ key: 'Tuition' });
    expect(all.expensesByCategory[0]).toEqual({ key: 'SALARIES', label: 'Salaries', total: 40000 });

    const early = (
      await ok(GET_FINANCE_SUMMARY, { input: { startDate: '2020-01-01', endDate: '2020-01-05' } })
    ).financeSummary;
    expect(early).toMatchObject({ totalIncome: 0, totalExpenses: 100, incomeByType: [] });

    await ok(DELETE_EXPENSE, { id: old.id });
    expect((await ok(GET_FINANCE_SUMMARY, { input: {} })).financeSummary.totalExpenses).toBe(40000);
  });

  it('awards, edits and revokes scholarships once, with the ledger keeping the reason', async () => {
    const { ok, gql, admin } = await school();
    const refused: [Record<string, unknown>, string][] = [
      [{ name: 'Merit', amount: 5 }, 'Select a student.'],
      [{ student: ADA, name: '  ', amount: 5 }, 'Enter a scholarship name.'],
      [{ student: ADA, name: 'Merit', amount: 0 }, 'Enter a valid amount greater than zero.'],
    ];
    for (const [input, message] of refused)
      expect((await gql(AWARD_SCHOLARSHIP, { input })).errors?.[0].message).toBe(message);

    const award = (
      await ok(AWARD_SCHOLARSHIP, {
        input: { student: ADA, name: ' Merit ', type: 'PARTIAL', amount: 25000.5 },
      })
    ).awardScholarship;
    expect(award).toMatchObject({
      name: 'Merit',
      type: 'PARTIAL',
      amount: 25000.5,
      status: 'ACTIVE',
    });
    const edited = (
      await ok(UPDATE_SCHOLARSHIP, {
        input: { id: award.id, name: 'Merit Award', type: 'FULL', amount: 30000 },
      })
    ).updateScholarship;
    expect(edited).toMatchObject({ name: 'Merit Award', type: 'FULL' });
    const revoked = (await ok(REVOKE_SCHOLARSHIP, { id: award.id, reason: ' Left school ' }))
      .revokeScholarship;
    expect(revoked).toMatchObject({ status: 'REVOKED', revokedReason: 'Left school' });
    expect(codeOf(await gql(REVOKE_SCHOLARSHIP, { id: award.id }))).toBe('BAD_USER_INPUT');
    expect(
      codeOf(await gql(UPDATE_SCHOLARSHIP, { input: { id: award.id, name: 'Again', amount: 1 } })),
    ).toBe('BAD_USER_INPUT');
    const history = await s.client.gql(HISTORY, { model: 'Scholarship', id: award.id }, admin);
    expect((history.data as any).recordHistory[0]).toMatchObject({
      action: 'SCHOLARSHIP_REVOKED',
      reason: 'Left school',
    });
  });
});
