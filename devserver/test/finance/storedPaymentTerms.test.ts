/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// Payments a school recorded before every payment named a term are kept with neither a term nor
// (for most) a bill, so its bills never counted them. As the server starts on such a data file
// each payment gets the term a payment made now would get, and the balances count it; a later
// start finds nothing to do.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import { startServer, type RunningServer } from '../../src/server.js';
import {
  SAVE_FEE_STRUCTURE,
  TERM_STUDENT_FEES,
} from '../../../web/src/sync/operations/financeDocuments.js';
import { GET_INVOICE_BALANCE } from '../../../web/src/features/finance/api/financeDocuments.js';
import { answerOf, callerOf } from '../support/documentCallers.js';
import { Client } from '../support/harness.js';

const SESSION = '5e0000000000000000000021';
const FIRST = '7e0000000000000000000021';
const SECOND = '7e0000000000000000000022';
const JSS1 = 'c10000000000000000000021';
const SEC1 = '5c0000000000000000000021';
const ADA = 'b00000000000000000000021';
const BOLA = 'b00000000000000000000022';

describe('payments kept from before terms are counted as the server starts', () => {
  it("gives each one its term, so the school's bills count it, and only once", async () => {
    const dir = mkdtempSync(join(tmpdir(), 'devserver-'));
    const file = join(dir, 'data.sqlite');
    const start = () => startServer({ port: 0, dataFile: file, outbox: () => {} });
    let server: RunningServer | null = null;
    try {
      server = await startServer({ port: 0, dataFile: file, testControl: true, outbox: () => {} });
      const client = new Client(server);
      const seeded: any = await client.seed({
        school: { email: 'bursar@school.test', password: 'adminpass', sessionId: SESSION },
        records: {
          sessions: [{ id: SESSION, year: 2025, terms: [FIRST, SECOND], currentTerm: 1 }],
          terms: [
            {
              id: FIRST,
              name: 'First Term',
              session: SESSION,
              start: '2025-09-08T00:00:00.000Z',
              end: '2025-12-12T00:00:00.000Z',
            },
            { id: SECOND, name: 'Second Term', session: SESSION },
          ],
          classes: [{ id: JSS1, name: 'JSS 1', classNum: 0, sections: [SEC1] }],
          class_sections: [{ id: SEC1, class: JSS1, section: 'A', students: [ADA, BOLA] }],
          students: [
            { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'S1', class: SEC1 },
            { id: BOLA, firstName: 'Bola', lastName: 'Ade', studentId: 'S2', class: SEC1 },
          ],
        },
      });
      // A school that has set up no terms: there is no term to give its payment.
      const vale: any = await client.seed({
        school: { email: 'office@vale.test', password: 'adminpass', name: 'Vale School' },
      });
      const school = seeded.school.id as string;
      const token = seeded.school.token as string;
      const ok = async (doc: DocumentNode, variables: Record<string, unknown>) =>
        answerOf(await callerOf(new Client(server!))(token)(doc, variables));
      for (const term of [FIRST, SECOND])
        await ok(SAVE_FEE_STRUCTURE, {
          input: {
            term,
            defaults: [{ name: 'Tuition', amount: 50000 }],
            classOverrides: [],
            dueDate: null,
            apply: true,
          },
        });
      const billOf = async (term: string, student: string) =>
        ((await ok(TERM_STUDENT_FEES, { term })) as any[]).find((r) => r.studentId === student)
          .invoiceId as string;
      const adaFirstBill = await billOf(FIRST, ADA);

      // Payments as a server from before kept them: no term, no session.
      const old = (id: string, schoolId: string, fields: Record<string, unknown>) =>
        server!.app.records.write('payments', {
          id,
          school: schoolId,
          version: 1,
          createdAt: '2025-10-01T09:00:00.000Z',
          updatedAt: '2025-10-01T09:00:00.000Z',
          _deleted: false,
          deletedAt: null,
          paymentType: 'Tuition',
          paymentMethod: 'CASH',
          status: 'SUCCESSFUL',
          ...fields,
        });
      const cases: [string, string, Record<string, unknown>, string | null][] = [
        // what, id, the stored payment, the term it is given
        [
          'made in the first term, on no bill',
          'a00000000000000000000021',
          { student: ADA, amount: 10000, date: '2025-10-01T09:00:00.000Z' },
          FIRST,
        ],
        [
          'made on the first term bill',
          'a00000000000000000000022',
          { student: ADA, amount: 5000, invoice: adaFirstBill, date: '2026-01-20T09:00:00.000Z' },
          FIRST,
        ],
        [
          'made on a day no term holds',
          'a00000000000000000000023',
          { student: BOLA, amount: 7000, date: '2026-01-20T09:00:00.000Z' },
          SECOND,
        ],
        ['made with no date', 'a00000000000000000000024', { student: BOLA, amount: 3000 }, SECOND],
      ];
      for (const [, id, fields] of cases) old(id, school, fields);
      const removed = old('a00000000000000000000025', school, {
        student: ADA,
        amount: 9000,
        date: '2025-10-01T09:00:00.000Z',
        _deleted: true,
      });
      const termless = old('a00000000000000000000026', vale.school.id, {
        student: 'b00000000000000000000029',
        amount: 2000,
        date: '2025-10-01T09:00:00.000Z',
      });
      const balances = async () => ({
        adaFirst: (await ok(GET_INVOICE_BALANCE, { id: adaFirstBill })).balance,
        adaSecond: (await ok(GET_INVOICE_BALANCE, { id: await billOf(SECOND, ADA) })).balance,
        bolaFirst: (await ok(GET_INVOICE_BALANCE, { id: await billOf(FIRST, BOLA) })).balance,
        bolaSecond: (await ok(GET_INVOICE_BALANCE, { id: await billOf(SECOND, BOLA) })).balance,
      });
      // Money paid without a bill settles the student's oldest open bill whatever its term, so
      // the balances count these payments before and after they are given their terms.
      const counted = { adaFirst: 35000, adaSecond: 50000, bolaFirst: 40000, bolaSecond: 50000 };
      expect(await balances()).toEqual(counted);
      await server.close();
      server = null;

      server = await start();
      const stored = (id: string) => server!.app.records.get('payments', id)!;
      for (const [what, id, , term] of cases)
        expect({ what, term: stored(id).data.term, session: stored(id).data.session }).toEqual({
          what,
          term,
          session: SESSION,
        });
      expect(await balances()).toEqual(counted);
      // A removed payment and one with no term to take stay as they were.
      expect(stored(removed.id).seq).toBe(removed.seq);
      expect(stored(termless.id).seq).toBe(termless.seq);
      const seq = server.app.records.currentSeq();
      await server.close();
      server = null;

      // Once: a further start finds every payment with its term and writes nothing.
      server = await start();
      expect(server.app.records.currentSeq()).toBe(seq);
    } finally {
      await server?.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
