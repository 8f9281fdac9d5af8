// The figures of the administrator's "At a glance" panel, counted from this computer's records
// with the analytics kit, so "present", "on roll" or "approved staff" mean what they mean on the
// analytics page.
import {
  approvedStaff,
  attendanceLate,
  attendanceMarked,
  attendancePresent,
  buildAnalyticsContext,
  notDeleted,
  onRollStudent,
  pendingStaff,
  percentOf,
  selectOne,
  selectRows,
  termOrDateFilter,
  todayKey,
  toNumber,
  type AnalyticsContext,
  type AnalyticsDb,
} from '../engine';
import { billsOfPeriod, loadSchoolMoney } from '../engine/schoolMoney';
import { billTotals, collectedOf, type MoneyPayment } from '@tvh/common/money/moneyFigures';

export interface HomeStats {
  today: string;
  students: {
    enrolled: number;
    marked: number;
    present: number;
    late: number;
    rate: number | null;
  };
  staff: {
    total: number;
    teachers: number;
    nonTeaching: number;
    pending: number;
    marked: number;
    present: number;
    late: number;
    rate: number | null;
  };
  fees: {
    collectedTerm: number;
    paymentsTerm: number;
    collectedToday: number;
    paymentsToday: number;
    billedTerm: number;
    collectionRate: number | null;
    outstanding: number;
    owing: number;
  };
  openDiscipline: number;
  overdueBooks: number;
  openMaintenance: number;
  eventsThisWeek: number;
}

export interface HomeStatsInput {
  schoolId: string | null;
  termId?: string | null;
  today?: string;
  db?: AnalyticsDb | null;
  strict?: boolean;
}

/** Stores whose changes move a figure of the panel. */
export const HOME_STATS_STORES: readonly string[] = [
  'attendance',
  'staff_attendance',
  'students',
  'teachers',
  'non_teaching_staff',
  'invoices',
  'payments',
  'disciplinary_records',
  'book_loans',
  'maintenance_logs',
  'events',
  'sessions',
  'terms',
];

const EVENT_DAYS_AHEAD = 7;

/** The calendar day `days` after a day key, counted on the calendar (no clock, no zone). */
export function dayKeyPlus(dayKey: string, days: number): string {
  const [y, m, d] = dayKey.split('-').map(Number);
  return new Date(Date.UTC(y, m - 1, d + days)).toISOString().slice(0, 10);
}

type Totals = Record<string, unknown>;

type Takings = Pick<MoneyPayment, 'amount' | 'status'>;
const NO_ROWS: Promise<Takings[]> = Promise.resolve([]);

function registerOf(context: AnalyticsContext, table: string, today: string) {
  return selectOne<Totals>(
    context,
    `SELECT COUNT(*) AS marked,
       SUM(CASE WHEN ${attendancePresent('r')} THEN 1 ELSE 0 END) AS present,
       SUM(CASE WHEN ${attendanceLate('r')} THEN 1 ELSE 0 END) AS late
     FROM ${table} r
     WHERE r.school_id = ? AND ${notDeleted('r')} AND ${attendanceMarked('r')}
       AND substr(r.date, 1, 10) = ?`,
    [context.schoolId, today],
  );
}

function staffOf(context: AnalyticsContext, table: string) {
  return selectOne<Totals>(
    context,
    `SELECT SUM(CASE WHEN ${approvedStaff('s')} THEN 1 ELSE 0 END) AS active,
       SUM(CASE WHEN ${pendingStaff('s')} THEN 1 ELSE 0 END) AS pending
     FROM ${table} s WHERE s.school_id = ? AND ${notDeleted('s')}`,
    [context.schoolId],
  );
}

export async function loadHomeStats({
  schoolId,
  termId = null,
  today = todayKey(),
  db = null,
  strict = false,
}: HomeStatsInput): Promise<HomeStats> {
  const context = await buildAnalyticsContext({ schoolId, termId, db, strict });
  const school = context.schoolId;
  const withTerm = !!context.termId;
  const paidTerm = termOrDateFilter(context, 'p.term_id', 'p.date');

  const [
    roll,
    register,
    teachers,
    nonTeaching,
    signIns,
    money,
    paymentsTerm,
    paymentsToday,
    discipline,
    loans,
    repairs,
    events,
  ] = await Promise.all([
    selectOne<Totals>(
      context,
      `SELECT COUNT(*) AS enrolled FROM students s WHERE s.school_id = ? AND ${onRollStudent('s')}`,
      [school],
    ),
    registerOf(context, 'attendance', today),
    staffOf(context, 'teachers'),
    staffOf(context, 'non_teaching_staff'),
    registerOf(context, 'staff_attendance', today),
    loadSchoolMoney(context),
    withTerm
      ? selectRows<Takings>(
          context,
          `SELECT p.amount AS amount, p.status AS status FROM payments p
           WHERE p.school_id = ? AND ${notDeleted('p')}${paidTerm.sql}`,
          [school, ...paidTerm.params],
        )
      : NO_ROWS,
    selectRows<Takings>(
      context,
      `SELECT p.amount AS amount, p.status AS status FROM payments p
       WHERE p.school_id = ? AND ${notDeleted('p')} AND substr(p.date, 1, 10) = ?`,
      [school, today],
    ),
    selectOne<Totals>(
      context,
      `SELECT COUNT(*) AS count FROM disciplinary_records d
       WHERE d.school_id = ? AND ${notDeleted('d')} AND COALESCE(d.is_resolved, 0) = 0
         AND UPPER(COALESCE(d.status, 'OPEN')) NOT IN ('RESOLVED', 'CLOSED')`,
      [school],
    ),
    // A loan the library already marked OVERDUE is still out: it counts here too.
    selectOne<Totals>(
      context,
      `SELECT COUNT(*) AS count FROM book_loans l
       WHERE l.school_id = ? AND ${notDeleted('l')}
         AND UPPER(COALESCE(l.status, '')) IN ('BORROWED', 'OVERDUE')
         AND COALESCE(l.date_returned, '') = ''
         AND COALESCE(l.due_date, '') <> '' AND date(substr(l.due_date, 1, 10)) < date(?)`,
      [school, today],
    ),
    selectOne<Totals>(
      context,
      `SELECT COUNT(*) AS count FROM maintenance_logs m
       WHERE m.school_id = ? AND ${notDeleted('m')}
         AND UPPER(COALESCE(m.status, 'PENDING')) <> 'RESOLVED'`,
      [school],
    ),
    selectOne<Totals>(
      context,
      `SELECT COUNT(*) AS count FROM events e
       WHERE e.school_id = ? AND ${notDeleted('e')}
         AND substr(e.start_date, 1, 10) BETWEEN ? AND ?`,
      [school, today, dayKeyPlus(today, EVENT_DAYS_AHEAD)],
    ),
  ]);

  const activeTeachers = toNumber(teachers.active);
  const activeNonTeaching = toNumber(nonTeaching.active);
  const studentsMarked = toNumber(register.marked);
  const studentsPresent = toNumber(register.present);
  const staffMarked = toNumber(signIns.marked);
  const staffPresent = toNumber(signIns.present);
  // Billed and paid this term, owed over every term, collected in the term and today: one
  // definition with the finance screens and the server.
  const termBills = withTerm
    ? billTotals(billsOfPeriod(context, money.bills), money.standings)
    : null;
  const owed = billTotals(money.bills, money.standings);
  const takenTerm = collectedOf(paymentsTerm);
  const takenToday = collectedOf(paymentsToday);
  const billed = termBills?.billed ?? 0;

  return {
    today,
    students: {
      enrolled: toNumber(roll.enrolled),
      marked: studentsMarked,
      present: studentsPresent,
      late: toNumber(register.late),
      rate: percentOf(studentsPresent, studentsMarked),
    },
    staff: {
      total: activeTeachers + activeNonTeaching,
      teachers: activeTeachers,
      nonTeaching: activeNonTeaching,
      pending: toNumber(teachers.pending) + toNumber(nonTeaching.pending),
      marked: staffMarked,
      present: staffPresent,
      late: toNumber(signIns.late),
      rate: percentOf(staffPresent, staffMarked),
    },
    fees: {
      collectedTerm: takenTerm.amount,
      paymentsTerm: takenTerm.count,
      collectedToday: takenToday.amount,
      paymentsToday: takenToday.count,
      billedTerm: billed,
      collectionRate: percentOf(termBills?.paidOnBills ?? 0, billed),
      outstanding: owed.outstanding,
      owing: owed.owing,
    },
    openDiscipline: toNumber(discipline.count),
    overdueBooks: toNumber(loans.count),
    openMaintenance: toNumber(repairs.count),
    eventsThisWeek: toNumber(events.count),
  };
}
