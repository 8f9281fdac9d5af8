/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A meet a server from before kept with its House Cup switch on has no Cup entries: that server
// made none. As the server starts on such a data file each such meet gets its entries, in the
// term its start day falls in, and a later start finds nothing to do.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import * as sports from '../../../web/src/features/community/api/sportsDocuments.js';
import { GET_SCHOOL_HOUSES } from '../../../web/src/sync/operations/students.js';
import { startServer, type RunningServer } from '../../src/server.js';
import { Client } from '../support/harness.js';

const SESSION = '90000000000000000000002a';
const FIRST = 'd0000000000000000000002a';
const SECOND = 'd0000000000000000000002b';
const ADA = 'f0000000000000000000002a';
const BOLA = 'f0000000000000000000002b';

describe('meets kept from before count toward the House Cup as the server starts', () => {
  it('gives each counting meet its entries in the term it was held, and only once', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'devserver-'));
    const file = join(dir, 'data.sqlite');
    const start = () => startServer({ port: 0, dataFile: file, outbox: () => {} });
    let server: RunningServer | null = null;
    try {
      server = await startServer({ port: 0, dataFile: file, testControl: true, outbox: () => {} });
      const seeded: any = await new Client(server).seed({
        school: {
          email: 'head@school.test',
          password: 'adminpass',
          sessionId: SESSION,
          houses: [
            { id: 'house-red', name: 'Red', color: '#dc2626' },
            { id: 'house-blue', name: 'Blue', color: '#2563eb' },
          ],
        },
        records: {
          sessions: [{ id: SESSION, year: 2025, currentTerm: 1, terms: [FIRST, SECOND] }],
          terms: [
            {
              id: FIRST,
              name: 'First Term',
              session: SESSION,
              start: '2025-09-08T00:00:00.000Z',
              end: '2025-12-12T00:00:00.000Z',
            },
            {
              id: SECOND,
              name: 'Second Term',
              session: SESSION,
              start: '2026-01-05T00:00:00.000Z',
              end: '2026-04-10T00:00:00.000Z',
            },
          ],
          students: [
            {
              id: ADA,
              firstName: 'Ada',
              lastName: 'Eze',
              studentId: 'JS1-001',
              sex: 'FEMALE',
              house: 'Red',
            },
            {
              id: BOLA,
              firstName: 'Bola',
              lastName: 'Ade',
              studentId: 'JS1-002',
              sex: 'FEMALE',
              house: 'Blue',
            },
          ],
        },
      });
      const token = seeded.school.token as string;
      const schoolId = seeded.school.id as string;
      const ok = async (doc: DocumentNode, variables: Record<string, unknown>) => {
        const answer = await new Client(server!).gql(print(doc), variables, token);
        expect(answer.errors).toBeUndefined();
        return answer.data as any;
      };
      const cup = async () => {
        const rows = (await ok(GET_SCHOOL_HOUSES, { schoolId })).houseStandings;
        return Object.fromEntries(rows.map((r: any) => [r.name, r.housePoints]));
      };

      /** A meet of both houses with one race, won by `winner`, made with the switch off. */
      async function meet(name: string, startDate: string, pointsTable: number[], winner: string) {
        const id = (
          await ok(sports.CREATE_SPORTS_MEET, {
            input: { name, startDate, countsTowardHouseCup: false },
          })
        ).createSportsMeet.id as string;
        await ok(sports.UPDATE_SPORTS_MEET, {
          id,
          input: { houses: ['house-red', 'house-blue'], pointsTable },
        });
        const event = (
          await ok(sports.CREATE_SPORTS_EVENT, {
            meetId: id,
            input: { name: '100m', gender: 'FEMALE', maxParticipantsPerHouse: 1 },
          })
        ).createSportsEvent.id;
        const entry: Record<string, string> = {};
        for (const [who, houseId] of [
          [ADA, 'house-red'],
          [BOLA, 'house-blue'],
        ]) {
          const athlete = (
            await ok(sports.ADD_SPORTS_ATHLETE, { meetId: id, input: { studentId: who, houseId } })
          ).addSportsAthlete.id;
          entry[who] = (
            await ok(sports.ADD_SPORTS_ENTRY, { eventId: event, athleteId: athlete })
          ).addSportsEntry.id;
        }
        await ok(sports.SAVE_SPORTS_EVENT_RESULTS, {
          eventId: event,
          results: [
            { entryId: entry[winner], position: 1 },
            { entryId: entry[winner === ADA ? BOLA : ADA], position: 2 },
          ],
        });
        return id;
      }
      const cases: [string, string, number[], string, boolean, Record<string, number>, string][] = [
        // what, start day, points table, winner, switch on, the entries made, their term
        [
          'held this term',
          '2026-03-10T00:00:00.000Z',
          [12, 9],
          ADA,
          true,
          { 'house-red': 12, 'house-blue': 9 },
          SECOND,
        ],
        [
          'held on a day no term holds',
          '2026-07-01T00:00:00.000Z',
          [5, 3],
          BOLA,
          true,
          { 'house-red': 3, 'house-blue': 5 },
          SECOND,
        ],
        [
          'held last term',
          '2025-10-15T00:00:00.000Z',
          [20, 10],
          ADA,
          true,
          { 'house-red': 20, 'house-blue': 10 },
          FIRST,
        ],
        ['not counting', '2026-03-11T00:00:00.000Z', [7, 1], ADA, false, {}, SECOND],
      ];
      const ids: string[] = [];
      for (const [, startDate, table, winner] of cases)
        ids.push(await meet(`Meet ${ids.length + 1}`, startDate, table, winner));
      const removed = await meet('Gone', '2026-03-12T00:00:00.000Z', [4, 2], ADA);
      await ok(sports.DELETE_SPORTS_MEET, { id: removed });

      // Each meet as a server from before kept it: the switch on, no Cup entries made.
      const app = server.app;
      for (const [i, [, , , , on]] of cases.entries()) {
        const rec = app.records.get('sports_meets', ids[i])!;
        app.records.write('sports_meets', { ...rec.data, countsTowardHouseCup: on });
      }
      const gone = app.records.get('sports_meets', removed)!;
      app.records.write('sports_meets', { ...gone.data, countsTowardHouseCup: true });
      expect(await cup()).toEqual({ Red: 0, Blue: 0 });
      await server.close();
      server = null;

      server = await start();
      const entriesOf = (meetId: string) =>
        server!.app.records
          .list('house_point_awards', { school: schoolId })
          .filter((e) => e.data.sportsMeet === meetId);
      for (const [i, [what, , , , , made, term]] of cases.entries()) {
        const entries = entriesOf(ids[i]);
        expect({
          what,
          made: Object.fromEntries(entries.map((e) => [e.data.house, e.data.amount])),
          terms: [...new Set(entries.map((e) => e.data.term))],
        }).toEqual({ what, made, terms: Object.keys(made).length ? [term] : [] });
      }
      expect(entriesOf(removed)).toEqual([]);
      // This term's Cup takes the meets of this term, not last term's.
      expect(await cup()).toEqual({ Red: 15, Blue: 14 });
      const seq = server.app.records.currentSeq();
      await server.close();
      server = null;

      // Once: a further start finds every meet in step and writes nothing.
      server = await start();
      expect(server.app.records.currentSeq()).toBe(seq);
      expect(await cup()).toEqual({ Red: 15, Blue: 14 });
    } finally {
      await server?.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
