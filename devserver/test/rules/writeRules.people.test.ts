/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// People, money and conduct: each write its operation refuses is refused alike when pushed,
// with the same message, and the same change inside the rules goes through on both paths.
// The records the rules are about are made through the operations, from a seeded school.
import { type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import { CREATE_PAYMENT } from '../../../web/src/sync/operations/financeDocuments.js';
import {
  AWARD_SCHOLARSHIP,
  CREATE_EXPENSE,
  CREATE_INVOICE,
  GET_FINANCE_SUMMARY,
} from '../../../web/src/features/finance/api/financeDocuments.js';
import { REVERSE_PAYMENT } from '../../../web/src/features/finance/api/ledgerDocuments.js';
import { UPDATE_STUDENT } from '../../../web/src/sync/operations/students.js';
import {
  CREATE_CLASS_SECTION,
  CREATE_STUDENT,
} from '../../../web/src/features/students/api/studentDocuments.js';
import { CREATE_TEACHER } from '../../../web/src/features/staff/api/staffDocuments.js';
import { SECURITY_SETTINGS_UPDATE } from '../../../web/src/features/settings/api/settingsDocuments.js';
import { CREATE_DISCIPLINARY_RECORD } from '../../../web/src/sync/operations/disciplineDocuments.js';
import { answerOf, callerOf, VALE_SCHOOL } from '../support/documentCallers.js';
import { useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';
import { expectBothAccepted, expectBothRefused, expectPushRefused } from './writeRuleCases.js';

const SESSION = '90000000000000000000000c';
const TERM = 'd0000000000000000000000c';
const CLASS = 'c0000000000000000000000c';
const SEC = 'a0000000000000000000000c';
const EFE = 'b0000000000000000000000c';
const VALE_PUPIL = 'b0000000000000000000000d';

describe('write rules of people, money and conduct', () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      school: { email: 'head@school.test', password: 'adminpass', sessionId: SESSION },
      records: {
        sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
        class_sections: [{ id: SEC, class: CLASS, section: 'A', students: [EFE] }],
        students: [{ id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 'S1', class: SEC }],
      },
    });
    await s.client.seed({
      school: VALE_SCHOOL,
      records: {
        students: [{ id: VALE_PUPIL, firstName: 'Vale', lastName: 'Pupil', studentId: 'V1' }],
      },
    });
    const token = seeded.school.token as string;
    const auth = { id: seeded.school.id as string, type: 'admin' };
    const op = (doc: DocumentNode, variables: Record<string, unknown>) =>
      callerOf(s.client)(token)(doc, variables);
    const pushTo = (operation: string, store: string, change: Record<string, unknown>) =>
      push(s.client, operation, token, auth, store, [{ changeId: changeId(), ...change }]);
    let temp = 0;
    const created = (data: Record<string, unknown>) => ({
      id: null,
      tempId: `temp_people_${++temp}`,
      operation: 'create',
      data,
    });
    const updated = (id: string, data: Record<string, unknown>) => ({
      id,
      operation: 'update',
      baseVersion: null,
      data,
    });
    return { op, pushTo, created, updated, schoolId: seeded.school.id as string };
  }

  type World = Awaited<ReturnType<typeof school>>;

  const payment = (extra: Record<string, unknown>) => ({
    student: EFE,
    paymentType: 'Tuition',
    paymentMethod: 'CASH',
    amount: 2500,
    ...extra,
  });

  async function paymentOf(w: World, extra: Record<string, unknown> = {}) {
    return answerOf(await w.op(CREATE_PAYMENT, { input: payment(extra) }));
  }

  describe('payments', () => {
    it.each([
      ['a negative amount', { amount: -5000 }, 'Enter an amount above 0.'],
      ['a zero amount', { amount: 0 }, 'Enter an amount above 0.'],
      ['less than a kobo', { amount: 0.004 }, 'An amount must be at least ₦0.01.'],
      ['an absurd amount', { amount: 1e308 }, 'An amount can be at most ₦1,000,000,000.'],
      ['another school’s student', { student: VALE_PUPIL }, 'Student not found.'],
      ['no fee type', { paymentType: '  ' }, 'Select a fee type.'],
      ['a reversal as a new payment', { status: 'REVERSED' }, 'Unknown payment status.'],
    ])('refuses %s on both paths', async (_what, extra, message) => {
      const w = await school();
      const operation = await w.op(CREATE_PAYMENT, { input: payment(extra) });
      const pushed = await w.pushTo('SyncPayment', 'payments', w.created(payment(extra)));
      expectBothRefused(operation, pushed, message);
      if (message === 'Student not found.')
        expect(operation.errors?.[0]?.extensions.code).toBe('NOT_FOUND');
    });

    it('refuses an amount that is not a number when pushed', async () => {
      // The operation's input type already turns text away before any rule runs.
      const w = await school();
      const pushed = await w.pushTo(
        'SyncPayment',
        'payments',
        w.created(payment({ amount: 'abc' })),
      );
      expectPushRefused(pushed, 'Enter an amount above 0.');
    });

    it('refuses a receipt number the school already used, in any case of letters', async () => {
      const w = await school();
      await paymentOf(w, { receiptNumber: 'RCP-77' });
      const operation = await w.op(CREATE_PAYMENT, {
        input: payment({ receiptNumber: 'rcp-77' }),
      });
      const pushed = await w.pushTo(
        'SyncPayment',
        'payments',
        w.created(payment({ receiptNumber: 'rcp-77' })),
      );
      expectBothRefused(operation, pushed, 'Receipt number rcp-77 is already used.');
    });

    it('reverses only with a reason of at least 5 characters, on both paths', async () => {
      const w = await school();
      const taken = await paymentOf(w);
      const operation = await w.op(REVERSE_PAYMENT, { id: taken.id, reason: 'oops' });
      const pushed = await w.pushTo(
        'SyncPayment',
        'payments',
        w.updated(taken.id, { ...payment({}), status: 'REVERSED' }),
      );
      expectBothRefused(operation, pushed, 'The reason needs at least 5 characters.');

      const other = await paymentOf(w);
      const reversed = await w.op(REVERSE_PAYMENT, { id: other.id, reason: 'Paid twice' });
      const reversedByPush = await w.pushTo(
        'SyncPayment',
        'payments',
        w.updated(taken.id, { status: 'REVERSED', reversalReason: 'Cheque bounced' }),
      );
      expectBothAccepted(reversed, reversedByPush);
      // A reversal is final: a push cannot bring the money back.
      const undone = await w.pushTo(
        'SyncPayment',
        'payments',
        w.updated(taken.id, { status: 'SUCCESSFUL' }),
      );
      expectPushRefused(undone, 'A reversed payment stays reversed.');
    });

    it('refuses reversing money that was never received, on both paths', async () => {
      const w = await school();
      const pending = await paymentOf(w, { status: 'PENDING' });
      const operation = await w.op(REVERSE_PAYMENT, {
        id: pending.id,
        reason: 'Not paid after all',
      });
      const pushed = await w.pushTo(
        'SyncPayment',
        'payments',
        w.updated(pending.id, { status: 'REVERSED', reversalReason: 'Not paid after all' }),
      );
      expectBothRefused(operation, pushed, 'Only a successful payment can be reversed.');
    });

    it('takes a payment inside the rules on both paths, and a resent whole record as it is', async () => {
      const w = await school();
      const operation = await w.op(CREATE_PAYMENT, {
        input: payment({ amount: 1250.5, receiptNumber: 'RCP-1' }),
      });
      const pushed = await w.pushTo(
        'SyncPayment',
        'payments',
        w.created(payment({ amount: 0.01, receiptNumber: 'RCP-2', status: 'SUCCESSFUL' })),
      );
      expectBothAccepted(operation, pushed);
      const id = answerOf(operation).id as string;
      // Every field again, none changed: its own receipt number is not "already used".
      const resent = await w.pushTo(
        'SyncPayment',
        'payments',
        w.updated(id, payment({ amount: 1250.5, receiptNumber: 'RCP-1', status: 'SUCCESSFUL' })),
      );
      expect(resent.conflicts).toEqual([]);
    });

    it('never deletes a payment by a push (no operation deletes one)', async () => {
      const w = await school();
      const taken = await paymentOf(w);
      const pushed = await w.pushTo('SyncPayment', 'payments', {
        id: taken.id,
        operation: 'delete',
      });
      expectPushRefused(pushed, 'A payment is never deleted: reverse it instead.');
    });
  });

  describe('expenses, bills and scholarships', () => {
    it.each([
      [
        'an expense below 0',
        CREATE_EXPENSE,
        'SyncExpense',
        'expenses',
        { amount: -1, category: 'SUPPLIES' },
        'Enter an amount above 0.',
      ],
      [
        'an expense of an unknown category',
        CREATE_EXPENSE,
        'SyncExpense',
        'expenses',
        { amount: 100, category: 'PARTY' },
        'Unknown expense category.',
      ],
      [
        'an absurd expense',
        CREATE_EXPENSE,
        'SyncExpense',
        'expenses',
        { amount: 5e9, category: 'SUPPLIES' },
        'An amount can be at most ₦1,000,000,000.',
      ],
      [
        'a bill for another school’s student',
        CREATE_INVOICE,
        'SyncInvoice',
        'invoices',
        { student: VALE_PUPIL, items: [{ description: 'Bus', amount: 100 }] },
        'Student not found.',
      ],
      [
        'a bill line below a kobo',
        CREATE_INVOICE,
        'SyncInvoice',
        'invoices',
        { student: EFE, items: [{ description: 'Bus', amount: 0.001 }] },
        'An amount must be at least ₦0.01.',
      ],
      [
        'a scholarship of no money',
        AWARD_SCHOLARSHIP,
        'SyncScholarship',
        'scholarships',
        { student: EFE, name: 'Merit', amount: 0 },
        'Enter a valid amount greater than zero.',
      ],
      [
        'an absurd scholarship',
        AWARD_SCHOLARSHIP,
        'SyncScholarship',
        'scholarships',
        { student: EFE, name: 'Merit', amount: 1e308 },
        'An amount can be at most ₦1,000,000,000.',
      ],
    ])('refuses %s on both paths', async (_what, doc, operation, store, input, message) => {
      const w = await school();
      const answer = await w.op(doc, { input });
      const pushed = await w.pushTo(operation, store, w.created(input));
      expectBothRefused(answer, pushed, message);
    });

    it.each([
      [CREATE_EXPENSE, 'SyncExpense', 'expenses', { amount: 99.99, category: 'SUPPLIES' }],
      [
        CREATE_INVOICE,
        'SyncInvoice',
        'invoices',
        { student: EFE, items: [{ description: 'Bus', amount: 100 }], totalAmount: 100 },
      ],
      [
        AWARD_SCHOLARSHIP,
        'SyncScholarship',
        'scholarships',
        { student: EFE, name: 'Merit', amount: 1_000_000_000 },
      ],
    ])(
      'accepts %#: a money record inside the rules, on both paths',
      async (doc, operation, store, input) => {
        const w = await school();
        expectBothAccepted(
          await w.op(doc, { input }),
          await w.pushTo(operation, store, w.created(input)),
        );
      },
    );
  });

  describe('students', () => {
    const student = (extra: Record<string, unknown> = {}) => ({
      firstName: 'Ngozi',
      lastName: 'Eze',
      studentId: 'S1',
      ...extra,
    });

    it('refuses a second student with an admission number the school holds, on both paths', async () => {
      const w = await school();
      const operation = await w.op(CREATE_STUDENT, { input: student() });
      const pushed = await w.pushTo('SyncStudent', 'students', w.created(student()));
      expectBothRefused(operation, pushed, 'Another student has admission number S1.');
    });

    it('refuses changing a student’s number to one another student holds, on both paths', async () => {
      const w = await school();
      const ngozi = answerOf(await w.op(CREATE_STUDENT, { input: student({ studentId: 'S2' }) }));
      const operation = await w.op(UPDATE_STUDENT, { input: { id: ngozi.id, studentId: 's1' } });
      const pushed = await w.pushTo(
        'SyncStudent',
        'students',
        w.updated(ngozi.id, student({ studentId: 's1' })),
      );
      expectBothRefused(operation, pushed, 'Another student has admission number s1.');
    });

    it('refuses the second of two computers that registered the same number offline', async () => {
      const w = await school();
      const first = await w.pushTo(
        'SyncStudent',
        'students',
        w.created(student({ studentId: 'S9' })),
      );
      expect(first.conflicts).toEqual([]);
      const second = await w.pushTo(
        'SyncStudent',
        'students',
        w.created(student({ firstName: 'Tolu', studentId: 'S9' })),
      );
      expectPushRefused(second, 'Another student has admission number S9.');
      const listed: any = await s.client.control('GET', '/records?store=students');
      expect(listed.records.filter((r: any) => r.studentId === 'S9')).toHaveLength(1);
    });

    it('accepts an edit that keeps the student’s own number, on both paths', async () => {
      const w = await school();
      const operation = await w.op(UPDATE_STUDENT, {
        input: { id: EFE, firstName: 'Efemena', studentId: 'S1' },
      });
      const pushed = await w.pushTo(
        'SyncStudent',
        'students',
        w.updated(
          EFE,
          student({ firstName: 'Efe', lastName: 'Okon', studentId: 'S1', class: SEC }),
        ),
      );
      expectBothAccepted(operation, pushed);
    });
  });

  describe('staff, classes, settings and conduct', () => {
    it.each([
      [
        'a teacher without an e-mail',
        CREATE_TEACHER,
        'SyncTeacher',
        'teachers',
        { firstName: 'Ada', lastName: 'Obi' },
        'Email is required.',
      ],
      [
        'a teacher without a last name',
        CREATE_TEACHER,
        'SyncTeacher',
        'teachers',
        { firstName: 'Ada', lastName: ' ', email: 'ada@school.test' },
        'First and last name are required.',
      ],
      [
        'a section named like one of its class',
        CREATE_CLASS_SECTION,
        'SyncClassSection',
        'class_sections',
        { class: CLASS, section: 'a' },
        'Section a already exists in this class.',
      ],
      [
        'a disciplinary record without a title',
        CREATE_DISCIPLINARY_RECORD,
        'SyncDisciplinaryRecord',
        'disciplinary_records',
        { student: EFE, term: TERM, title: ' ', date: '2026-10-05T00:00:00.000Z' },
        'Give the record a title.',
      ],
      [
        'a disciplinary record about another school’s student',
        CREATE_DISCIPLINARY_RECORD,
        'SyncDisciplinaryRecord',
        'disciplinary_records',
        { student: VALE_PUPIL, term: TERM, title: 'Late', date: '2026-10-05T00:00:00.000Z' },
        'Student not found.',
      ],
    ])('refuses %s on both paths', async (_what, doc, operation, store, input, message) => {
      const w = await school();
      const answer = await w.op(doc, { input });
      const pushed = await w.pushTo(operation, store, w.created(input));
      expectBothRefused(answer, pushed, message);
    });

    it('refuses security limits out of range on both paths, and accepts them in range', async () => {
      const w = await school();
      const bad = { passwordMinLength: 3 };
      const operation = await w.op(SECURITY_SETTINGS_UPDATE, {
        input: { id: w.schoolId, securitySettings: bad },
      });
      const pushed = await w.pushTo(
        'SyncSchool',
        'school',
        w.updated(w.schoolId, { securitySettings: bad }),
      );
      expectBothRefused(
        operation,
        pushed,
        'passwordMinLength must be a whole number from 6 to 32.',
      );
      const good = { passwordMinLength: 8 };
      expectBothAccepted(
        await w.op(SECURITY_SETTINGS_UPDATE, { input: { id: w.schoolId, securitySettings: good } }),
        await w.pushTo('SyncSchool', 'school', w.updated(w.schoolId, { securitySettings: good })),
      );
    });

    it('keeps the school record and the phone app’s movements from pushes (no operation writes them so)', async () => {
      const w = await school();
      const closed = await w.pushTo('SyncSchool', 'school', {
        id: w.schoolId,
        operation: 'delete',
      });
      expectPushRefused(closed, 'The school is closed from its account settings, not by a sync.');
      const made = await w.pushTo(
        'SyncStaffMovementLog',
        'staff_movement_logs',
        w.created({ staff: EFE, eventType: 'EXITED', timestamp: '2026-10-05T10:00:00.000Z' }),
      );
      expectPushRefused(made, "Movements are recorded by the staff's phone app.");
    });
  });

  it('reads a number for the finance summary over stored amounts no rule would accept', async () => {
    const w = await school();
    await paymentOf(w, { amount: 100 });
    // Rows written before the money rules, straight into the server's store.
    await s.client.control('POST', '/seed', {
      schoolId: w.schoolId,
      records: {
        payments: [
          { student: EFE, amount: 1e308, status: 'SUCCESSFUL', paymentType: 'Tuition' },
          { student: EFE, amount: 'abc', status: 'SUCCESSFUL', paymentType: 'Tuition' },
        ],
        expenses: [{ amount: 1e308, category: 'SUPPLIES' }],
      },
    });
    const summary = answerOf(await w.op(GET_FINANCE_SUMMARY, { input: {} }));
    expect(summary).toMatchObject({ totalIncome: 100, totalExpenses: 0, net: 100 });
  });
});
