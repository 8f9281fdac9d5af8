import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { insert, SCHOOL } from '../engine/testRows';
import { dayKeyPlus, loadHomeStats } from './homeStats';

pageDbPerTest();

const TODAY = '2026-03-04';
const TERM = 'term-1';
const midnight = (day: string) => `${day}T00:00:00.000Z`;

const load = (termId: string | null = TERM) =>
  loadHomeStats({ schoolId: SCHOOL, termId, today: TODAY, strict: true });

let n = 0;
const nextId = (prefix: string) => `${prefix}${++n}`;

const payment = (fields: Record<string, unknown>) => ({
  id: nextId('pay'),
  student_id: 'ada',
  status: 'SUCCESSFUL',
  amount: 1000,
  date: '2026-02-10',
  term_id: TERM,
  ...fields,
});

describe('the home statistics load', () => {
  beforeEach(async () => {
    await insert(
      'terms',
      { id: TERM, session_id: 'ses', name: 'Second', start: '2026-01-05', end: '2026-04-02' },
      { id: 'term-0', session_id: 'ses', name: 'First', start: '2025-09-08', end: '2025-12-12' },
    );
  });

  it('keeps withdrawn, graduated, deleted and external students off the roll', async () => {
    const student = (id: string, fields: Record<string, unknown> = {}) => ({
      id,
      student_id: id.toUpperCase(),
      first_name: 'A',
      last_name: id,
      ...fields,
    });
    await insert(
      'students',
      student('s1'),
      student('s2', { is_active: 1, status: 'ACTIVE' }),
      student('s3', { is_active: 1, status: 'WITHDRAWN' }),
      student('s4', { status: 'GRADUATED' }),
      student('s5', { graduated_at: '2025-07-20' }),
      student('s6', { is_active: 0 }),
      student('s7', { is_external_candidate: 1 }),
      student('s8', { _deleted: 1 }),
      student('s9', { school_id: 'school-2' }),
    );
    expect((await load()).students.enrolled).toBe(2);
  });

  it("counts today's register and sign-ins only, late arrivals as present", async () => {
    const mark = (status: string, day = TODAY, extra: Record<string, unknown> = {}) => ({
      id: nextId('att'),
      student_id: nextId('stu'),
      status,
      date: midnight(day),
      ...extra,
    });
    await insert(
      'attendance',
      mark('PRESENT'),
      mark('PRESENT'),
      mark('LATE'),
      mark('ABSENT'),
      mark('NOT_MARKED'),
      mark('PRESENT', '2026-03-03'),
      mark('ABSENT', TODAY, { _deleted: 1 }),
    );
    const signIn = (status: string, extra: Record<string, unknown> = {}) => ({
      id: nextId('sa'),
      staff_id: nextId('staff'),
      status,
      date: midnight(TODAY),
      ...extra,
    });
    await insert(
      'staff_attendance',
      signIn('PRESENT', { late: 1 }),
      signIn('ABSENT'),
      signIn('PRESENT', { date: midnight('2026-03-05') }),
    );
    const stats = await load();
    expect(stats.students).toMatchObject({ marked: 4, present: 3, late: 1, rate: 75 });
    expect(stats.staff).toMatchObject({ marked: 2, present: 1, late: 1, rate: 50 });
  });

  it('counts approved staff of both kinds and the sign-ups still waiting', async () => {
    const person = (id: string, fields: Record<string, unknown> = {}) => ({
      id,
      email: `${id}@school.test`,
      first_name: 'A',
      last_name: id,
      ...fields,
    });
    await insert(
      'teachers',
      person('t1', { status: 'APPROVED' }),
      person('t2', { status: 'approved' }),
      person('t3', { status: 'PENDING' }),
      person('t4', { status: 'APPROVED', is_active: 0 }),
      person('t5', { status: 'APPROVED', _deleted: 1 }),
    );
    const staff = (id: string, status: string) =>
      person(id, { status, role: 'DRIVER', role_category: 'SUPPORT' });
    await insert(
      'non_teaching_staff',
      staff('n1', 'approved'),
      staff('n2', 'PENDING'),
      staff('n3', 'REJECTED'),
    );
    expect((await load()).staff).toMatchObject({
      total: 3,
      teachers: 2,
      nonTeaching: 1,
      pending: 2,
    });
  });

  it("counts the term's payments by term, else by date, and today's by date", async () => {
    await insert(
      'payments',
      payment({ amount: 1000 }),
      payment({ amount: 250.4, term_id: null, date: '2026-03-01' }),
      payment({ amount: 300, term_id: '', date: '2026-01-06T09:00:00.000Z' }),
      payment({ amount: 700, term_id: null, date: '2025-12-01' }),
      payment({ amount: 900, term_id: 'term-0', date: '2026-02-01' }),
      payment({ amount: 80, status: 'failed' }),
      payment({ amount: 60, _deleted: 1 }),
      payment({ amount: 45, date: `${TODAY}T10:30:00.000Z` }),
      payment({ amount: 5, term_id: 'term-0', date: TODAY }),
    );
    const { fees } = await load();
    expect(fees.collectedTerm).toBeCloseTo(1000 + 250.4 + 300 + 45);
    expect(fees.paymentsTerm).toBe(4);
    expect(fees.collectedToday).toBe(50);
    expect(fees.paymentsToday).toBe(2);
  });

  it('bills the term, settles each bill no further than its total, and counts debt over all terms', async () => {
    await insert(
      'invoices',
      { id: 'i1', student_id: 'ada', term_id: TERM, total_amount: 10000 },
      { id: 'i2', student_id: 'bola', term_id: TERM, total_amount: 5000 },
      { id: 'i3', student_id: 'ada', term_id: 'term-0', total_amount: 2000 },
      { id: 'i4', student_id: 'chi', term_id: 'term-0', total_amount: 1000 },
      { id: 'i5', student_id: 'dan', term_id: TERM, total_amount: 9999, _deleted: 1 },
    );
    await insert(
      'payments',
      payment({ invoice_id: 'i1', amount: 4000 }),
      payment({ invoice_id: 'i2', amount: 6000 }),
      payment({ invoice_id: 'i4', amount: 1000, term_id: 'term-0' }),
    );
    const { fees } = await load();
    expect(fees.billedTerm).toBe(15000);
    expect(fees.collectionRate).toBe(60);
    expect(fees.outstanding).toBe(6000 + 2000);
    expect(fees.owing).toBe(1);
  });

  it('without a term: nothing collected or billed this term, debt still over all terms', async () => {
    await insert('invoices', { id: 'i1', student_id: 'ada', term_id: TERM, total_amount: 800 });
    await insert('payments', payment({ amount: 300, invoice_id: 'i1' }));
    const { fees } = await load(null);
    expect(fees).toMatchObject({
      collectedTerm: 0,
      paymentsTerm: 0,
      billedTerm: 0,
      collectionRate: null,
      outstanding: 500,
      owing: 1,
    });
  });

  it('counts open cases, overdue loans (marked OVERDUE too), open repairs and the coming week', async () => {
    await insert(
      'disciplinary_records',
      { id: 'd1', student_id: 'x', type: 'MISCONDUCT', title: 'Late', status: null },
      {
        id: 'd2',
        student_id: 'x',
        type: 'MISCONDUCT',
        title: 'Late',
        status: 'open',
        is_resolved: 0,
      },
      { id: 'd3', student_id: 'x', type: 'MISCONDUCT', title: 'Late', status: 'RESOLVED' },
      { id: 'd4', student_id: 'x', type: 'MISCONDUCT', title: 'Late', status: 'closed' },
      {
        id: 'd5',
        student_id: 'x',
        type: 'MISCONDUCT',
        title: 'Late',
        status: 'OPEN',
        is_resolved: 1,
      },
    );
    const loan = (fields: Record<string, unknown>) => ({
      id: nextId('loan'),
      book_id: 'b',
      borrower: JSON.stringify({ id: 'stu', model: 'Student' }),
      date_borrowed: '2026-02-02',
      status: 'BORROWED',
      due_date: '2026-03-01',
      ...fields,
    });
    await insert(
      'book_loans',
      loan({}),
      loan({ status: 'OVERDUE', due_date: '2026-02-01T00:00:00.000Z' }),
      loan({ due_date: TODAY }),
      loan({ date_returned: '2026-03-02' }),
      loan({ status: 'RETURNED' }),
      loan({ due_date: '' }),
    );
    await insert(
      'maintenance_logs',
      {
        id: 'm1',
        item_id: 'lab',
        item_type: 'Facility',
        item_type_ref: 'Facility',
        issue: 'Leak',
        status: null,
      },
      {
        id: 'm2',
        item_id: 'lab',
        item_type: 'Facility',
        item_type_ref: 'Facility',
        issue: 'Door',
        status: 'IN_PROGRESS',
      },
      {
        id: 'm3',
        item_id: 'lab',
        item_type: 'Facility',
        item_type_ref: 'Facility',
        issue: 'Bulb',
        status: 'resolved',
      },
    );
    const event = (start: string) => ({
      id: nextId('ev'),
      title: 'E',
      description: '',
      type: 'SPORTS',
      category: 'ACADEMIC',
      start_date: start,
    });
    await insert(
      'events',
      event(`${TODAY}T08:00:00.000Z`),
      event(dayKeyPlus(TODAY, 7)),
      event(dayKeyPlus(TODAY, 8)),
      event('2026-03-03'),
    );
    const stats = await load();
    expect(stats).toMatchObject({
      today: TODAY,
      openDiscipline: 2,
      overdueBooks: 2,
      openMaintenance: 2,
      eventsThisWeek: 2,
    });
  });

  it('steps across months and years on the calendar', () => {
    expect(dayKeyPlus('2026-02-25', 7)).toBe('2026-03-04');
    expect(dayKeyPlus('2026-12-28', 7)).toBe('2027-01-04');
  });
});
