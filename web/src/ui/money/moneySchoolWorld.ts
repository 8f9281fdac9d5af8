/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// The school the money tests start from: one session, its terms, one class section of JSS 1 and
// its pupils, seeded on the devserver. Bills and payments are then made through the server's own
// operations, and this computer's copy is pulled by the real sync engine, as the screens read it.
import { print, type DocumentNode } from 'graphql';
import { expect } from 'vitest';
import type { engineSuite } from '@test/support/engineSuite';
import { CREATE_PAYMENT, SAVE_FEE_STRUCTURE } from '../../sync/operations/financeDocuments';

type Suite = ReturnType<typeof engineSuite>;

export const hex = (prefix: string, n = 0) =>
  `${prefix}${String(n).padStart(4, '0')}`.padEnd(24, '0');
const SESSION = hex('5e');
const JSS1 = hex('c1');
const SEC = hex('a1');
const PUPILS = [
  { id: hex('b0', 1), firstName: 'Ada', lastName: 'Obi', studentId: 'S1' },
  { id: hex('b0', 2), firstName: 'Bola', lastName: 'Ade', studentId: 'S2' },
  { id: hex('b0', 3), firstName: 'Chidi', lastName: 'Eze', studentId: 'S3' },
];
export const [ADA, BOLA, CHIDI] = PUPILS.map((p) => p.id);

/** The stores a screen's money figures are read from. */
const MONEY_STORES = [
  'sessions',
  'terms',
  'classes',
  'class_sections',
  'students',
  'invoices',
  'payments',
];

export interface SchoolShape {
  /** The session's terms, in order. */
  terms: { id: string; name: string; start: string; end: string }[];
  /** The place of the current term among them. */
  currentTerm: number;
  /** How many of Ada, Bola and Chidi are in JSS 1 A. */
  pupils: number;
}

export function moneySchoolWorld(suite: Suite) {
  async function seedSchool({ terms, currentTerm, pupils }: SchoolShape) {
    const roll = PUPILS.slice(0, pupils);
    await suite.seed({
      sessions: [{ id: SESSION, year: 2025, terms: terms.map((t) => t.id), currentTerm }],
      terms: terms.map((t) => ({ ...t, session: SESSION })),
      classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC] }],
      class_sections: [{ id: SEC, class: JSS1, section: 'A', students: roll.map((p) => p.id) }],
      students: roll.map((p) => ({ ...p, class: SEC })),
    });
  }

  /** An operation as the administrator; its answer, refused on any error. */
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

  /** Bills every pupil the term's tuition of `amount`. */
  const billTuition = (term: string, amount: number) =>
    call(SAVE_FEE_STRUCTURE, {
      input: {
        term,
        defaults: [{ name: 'Tuition', amount }],
        classOverrides: [],
        dueDate: null,
        apply: true,
      },
    });

  /** Cash tuition paid today, on a bill or on none; the payment's id. */
  const pay = async (student: string, amount: number, invoice?: string) =>
    (
      await call(CREATE_PAYMENT, {
        input: {
          student,
          amount,
          ...(invoice ? { invoice } : {}),
          paymentType: 'Tuition',
          paymentMethod: 'CASH',
          status: 'SUCCESSFUL',
        },
      })
    ).id as string;

  /** This computer's copy of the school's money, pulled store by store. */
  async function pulledCopy() {
    const client = await suite.client({ stores: MONEY_STORES });
    for (const store of MONEY_STORES) await client.engine.syncOne(store);
    return { db: client.db._getDb()!, schoolId: suite.seeded.school.id };
  }

  return { seedSchool, call, billTuition, pay, pulledCopy };
}
