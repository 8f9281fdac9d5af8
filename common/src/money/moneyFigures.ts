// What the school has billed, collected and is still owed, worked out once for every screen that
// shows it (home, finance, analytics) and for the school server, which imports this module: the
// figures agree to the naira because they come from here.
//
// A payment counts toward the student's balance whether or not it was recorded against a bill,
// as a bursar applies money: first to the bill it was recorded on (up to what that bill asks),
// then to the student's oldest open bills, whatever their term (arrears of an earlier term are
// paid before a later term's fees); what is left after every bill is settled stays on the
// newest one as a credit. Only successful
// payments count; a reversed, pending or failed one settles nothing. Plain data only: no
// imports, so the server can use it as it is.

/**
 * The most one payment, bill or expense may hold: ₦1,000,000,000 is far beyond any school's
 * single fee or spend, and sums of such amounts stay exact to the kobo in a double.
 */
export const MAX_AMOUNT = 1_000_000_000;

export interface MoneyBill {
  id: string;
  studentId: string | null;
  termId: string | null;
  total: unknown;
  dueDate?: unknown;
  /** When the bill was written: the oldest open bill is paid first. */
  createdAt?: unknown;
}

export interface MoneyPayment {
  id: string;
  studentId: string | null;
  invoiceId: string | null;
  termId: string | null;
  amount: unknown;
  status: unknown;
}

export type BillStatus = 'PAID' | 'PARTIALLY_PAID' | 'UNPAID' | 'OVERDUE';

export interface BillStanding {
  totalAmount: number;
  amountPaid: number;
  balance: number;
  status: BillStatus;
}

/**
 * A stored amount as totals count it: a number the money rules could have accepted, else 0, so
 * an old row written before them (text, or a figure no school handles) never turns a sum into
 * nonsense or infinity.
 */
export const amountOf = (v: unknown): number =>
  typeof v === 'number' && Number.isFinite(v) && Math.abs(v) <= MAX_AMOUNT ? v : 0;

/** Money kept to the kobo, so sums of decimals do not drift. */
export const roundMoney = (n: number): number => Math.round(n * 100) / 100;

/** Whether the payment brought money in (a reversed, pending or failed one did not). */
export const isCollected = (p: { status: unknown }): boolean =>
  typeof p.status === 'string' && p.status.trim().toUpperCase() === 'SUCCESSFUL';

const idText = (v: unknown): string => (typeof v === 'string' ? v : '');

function oldestFirst(a: MoneyBill, b: MoneyBill): number {
  const at = idText(a.createdAt);
  const bt = idText(b.createdAt);
  if (at !== bt) return at < bt ? -1 : 1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** Bill id → what the student's successful payments settle on it. */
export function appliedPayments(
  bills: readonly MoneyBill[],
  payments: readonly MoneyPayment[],
): Map<string, number> {
  const byId = new Map(bills.map((b) => [b.id, b]));
  const paid = new Map<string, number>(bills.map((b) => [b.id, 0]));
  // The pot of each student: money not (or no longer) held by the bill it was made on.
  const pots = new Map<string, number>();
  const potKey = (student: string | null) => student ?? '';
  const addToPot = (key: string, n: number) => pots.set(key, (pots.get(key) ?? 0) + n);

  for (const p of payments) {
    if (!isCollected(p)) continue;
    const amount = amountOf(p.amount);
    const bill = p.invoiceId ? byId.get(p.invoiceId) : undefined;
    if (bill) paid.set(bill.id, (paid.get(bill.id) ?? 0) + amount);
    else addToPot(potKey(p.studentId), amount);
  }
  // A bill paid beyond its total passes the rest to the student's other bills.
  for (const bill of bills) {
    const total = amountOf(bill.total);
    const held = paid.get(bill.id) ?? 0;
    if (held > total) {
      paid.set(bill.id, total);
      addToPot(potKey(bill.studentId), held - total);
    }
  }
  const billsOfPot = new Map<string, MoneyBill[]>();
  for (const bill of [...bills].sort(oldestFirst)) {
    const key = potKey(bill.studentId);
    billsOfPot.set(key, [...(billsOfPot.get(key) ?? []), bill]);
  }
  for (const [key, pot] of pots) {
    const own = billsOfPot.get(key) ?? [];
    let left = pot;
    for (const bill of own) {
      if (left <= 0) break;
      const open = amountOf(bill.total) - (paid.get(bill.id) ?? 0);
      if (open <= 0) continue;
      const taken = Math.min(open, left);
      paid.set(bill.id, (paid.get(bill.id) ?? 0) + taken);
      left -= taken;
    }
    // Paid beyond every bill: a credit the newest bill shows.
    const newest = own[own.length - 1];
    if (newest && left > 0) paid.set(newest.id, (paid.get(newest.id) ?? 0) + left);
  }
  for (const [id, n] of paid) paid.set(id, roundMoney(n));
  return paid;
}

/** PAID once nothing is owed; else OVERDUE after the due date; else part paid or unpaid. */
export function billStatus(balance: number, paid: number, dueDate: unknown, now: Date): BillStatus {
  if (balance <= 0) return 'PAID';
  const due = typeof dueDate === 'string' ? Date.parse(dueDate) : NaN;
  if (Number.isFinite(due) && due < now.getTime()) return 'OVERDUE';
  return paid > 0 ? 'PARTIALLY_PAID' : 'UNPAID';
}

export function billStanding(bill: MoneyBill, paid: number, now: Date): BillStanding {
  const totalAmount = amountOf(bill.total);
  const balance = roundMoney(totalAmount - paid);
  return {
    totalAmount,
    amountPaid: paid,
    balance,
    status: billStatus(balance, paid, bill.dueDate, now),
  };
}

/** Every bill's standing, counting all the payments given (give all of the school's). */
export function billStandings(
  bills: readonly MoneyBill[],
  payments: readonly MoneyPayment[],
  now: Date,
): Map<string, BillStanding> {
  const paid = appliedPayments(bills, payments);
  return new Map(bills.map((b) => [b.id, billStanding(b, paid.get(b.id) ?? 0, now)]));
}

export interface BillTotals {
  bills: number;
  /** The bills' totals. */
  billed: number;
  /** What payments settled on the bills, each bill counting at most its total. */
  paidOnBills: number;
  /** What the bills still ask: their positive balances (a credit lowers no other bill). */
  outstanding: number;
  /** Students with a bill still owing. */
  owing: number;
}

/** The totals of some bills, from their standings. */
export function billTotals(
  bills: readonly MoneyBill[],
  standings: ReadonlyMap<string, BillStanding>,
): BillTotals {
  let billed = 0;
  let paidOnBills = 0;
  let outstanding = 0;
  const owing = new Set<string>();
  for (const bill of bills) {
    const s = standings.get(bill.id);
    if (!s) continue;
    billed += s.totalAmount;
    paidOnBills += Math.max(0, Math.min(s.amountPaid, s.totalAmount));
    if (s.balance > 0) {
      outstanding += s.balance;
      if (bill.studentId) owing.add(bill.studentId);
    }
  }
  return {
    bills: bills.length,
    billed: roundMoney(billed),
    paidOnBills: roundMoney(paidOnBills),
    outstanding: roundMoney(outstanding),
    owing: owing.size,
  };
}

export interface Collected {
  /** The successful payments' amounts. */
  amount: number;
  /** How many successful payments. */
  count: number;
}

/** The money some payments brought in. */
export function collectedOf(
  payments: readonly Pick<MoneyPayment, 'amount' | 'status'>[],
): Collected {
  const taken = payments.filter(isCollected);
  return {
    amount: roundMoney(taken.reduce((n, p) => n + amountOf(p.amount), 0)),
    count: taken.length,
  };
}
