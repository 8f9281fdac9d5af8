/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import * as sports from '../../../web/src/features/community/api/sportsDocuments.js';
import {
  CREATE_DISCIPLINARY_RECORD,
  UPDATE_DISCIPLINARY_RECORD,
} from '../../../web/src/sync/operations/disciplineDocuments.js';
import { DELETE_DISCIPLINARY_RECORD } from '../../../web/src/features/welfare/api/disciplineDocuments.js';
import { GET_HOUSE_POINT_ENTRIES } from '../../../web/src/features/community/api/engagementDocuments.js';
import { GET_SCHOOL_HOUSES } from '../../../web/src/sync/operations/students.js';
import { UPDATE_GAMIFICATION_SETTINGS } from '../../../web/src/features/settings/api/studentPointsDocuments.js';
import { useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';

const SESSION = '90000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const ADA = 'f0000000000000000000000a';
const BOLA = 'f0000000000000000000000b';
/** Of a house the school does not have. */
const KEMI = 'f0000000000000000000000c';

describe('the House Cup takes the points the server makes itself', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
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
        sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        students: [
          {
            id: ADA,
            firstName: 'Ada',
            lastName: 'Eze',
            studentId: 'JS1-001',
            sex: 'FEMALE',
            house: 'red',
          },
          {
            id: BOLA,
            firstName: 'Bola',
            lastName: 'Ade',
            studentId: 'JS1-002',
            sex: 'FEMALE',
            house: ' Blue ',
          },
          { id: KEMI, firstName: 'Kemi', lastName: 'Ola', studentId: 'JS1-003', house: 'Green' },
        ],
      },
    });
    const token = seeded.school.token as string;
    const schoolId = seeded.school.id as string;
    const ok = async (doc: DocumentNode, variables: Record<string, unknown>) => {
      const answer = await s.client.gql(print(doc), variables, token);
      expect(answer.errors).toBeUndefined();
      return answer.data as any;
    };
    const cup = async () => {
      const rows = (await ok(GET_SCHOOL_HOUSES, { schoolId })).houseStandings;
      return Object.fromEntries(rows.map((r: any) => [r.name, r.housePoints]));
    };
    const entries = async (houseId: string) =>
      (await ok(GET_HOUSE_POINT_ENTRIES, { schoolId, houseId })).housePointEntries;
    return { token, schoolId, ok, cup, entries };
  }
  type World = Awaited<ReturnType<typeof school>>;

  describe('a sports meet', () => {
    /** A meet of both houses with one race; Ada (Red) and Bola (Blue) entered. */
    async function meet(w: World, countsTowardHouseCup: boolean) {
      const id = (
        await w.ok(sports.CREATE_SPORTS_MEET, {
          input: {
            name: 'Sports Day',
            startDate: '2026-03-10T00:00:00.000Z',
            countsTowardHouseCup,
          },
        })
      ).createSportsMeet.id;
      await w.ok(sports.UPDATE_SPORTS_MEET, {
        id,
        input: { houses: ['house-red', 'house-blue'], pointsTable: [12, 9] },
      });
      const event = (
        await w.ok(sports.CREATE_SPORTS_EVENT, {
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
          await w.ok(sports.ADD_SPORTS_ATHLETE, { meetId: id, input: { studentId: who, houseId } })
        ).addSportsAthlete.id;
        entry[who] = (
          await w.ok(sports.ADD_SPORTS_ENTRY, { eventId: event, athleteId: athlete })
        ).addSportsEntry.id;
      }
      const placed = (first: string, second: string) =>
        w.ok(sports.SAVE_SPORTS_EVENT_RESULTS, {
          eventId: event,
          results: [
            { entryId: entry[first], position: 1 },
            { entryId: entry[second], position: 2 },
          ],
        });
      return {
        steps: {
          'Ada wins': () => placed(ADA, BOLA),
          'Bola wins': () => placed(BOLA, ADA),
          'switch on': () =>
            w.ok(sports.UPDATE_SPORTS_MEET, { id, input: { countsTowardHouseCup: true } }),
          'switch off': () =>
            w.ok(sports.UPDATE_SPORTS_MEET, { id, input: { countsTowardHouseCup: false } }),
          'meet deleted': () => w.ok(sports.DELETE_SPORTS_MEET, { id }),
        } as Record<string, () => Promise<unknown>>,
      };
    }

    it.each([
      ['counting from the start', true, ['Ada wins'], { Red: 12, Blue: 9 }],
      ['not counting', false, ['Ada wins'], { Red: 0, Blue: 0 }],
      ['switched on after the results', false, ['Ada wins', 'switch on'], { Red: 12, Blue: 9 }],
      ['switched on, then off', true, ['Ada wins', 'switch off'], { Red: 0, Blue: 0 }],
      [
        'switched off and on again',
        true,
        ['Ada wins', 'switch off', 'switch on'],
        { Red: 12, Blue: 9 },
      ],
      ['results saved again unchanged', true, ['Ada wins', 'Ada wins'], { Red: 12, Blue: 9 }],
      ['results corrected', true, ['Ada wins', 'Bola wins'], { Red: 9, Blue: 12 }],
      ['deleted', true, ['Ada wins', 'meet deleted'], { Red: 0, Blue: 0 }],
      ['counting, before any result', true, [], { Red: 0, Blue: 0 }],
    ] as const)('%s', async (_what, counts, steps, expected) => {
      const w = await school();
      const m = await meet(w, counts);
      for (const step of steps) await m.steps[step]();
      expect(await w.cup()).toEqual(expected);
    });

    it('shows as one entry per house, named after the meet', async () => {
      const w = await school();
      const m = await meet(w, true);
      await m.steps['Ada wins']();
      await m.steps['Bola wins']();
      const red = await w.entries('house-red');
      expect(red).toEqual([expect.objectContaining({ amount: 9, reason: 'Sports: Sports Day' })]);
      expect(red[0].source).toBe('SPORTS');
    });
  });

  describe('a disciplinary record', () => {
    const record = { student: ADA, term: TERM, title: 'Fighting', date: '2026-03-11' };
    let temp = 0;

    async function switchOn(w: World, on = true, points?: number) {
      await w.ok(UPDATE_GAMIFICATION_SETTINGS, {
        schoolId: w.schoolId,
        input: {
          disciplinaryHousePointsEnabled: on,
          rules: points === undefined ? [] : [{ rule: 'DISCIPLINARY_HOUSE_POINTS', points }],
        },
      });
    }

    const paths = {
      operation: {
        create: async (w: World) =>
          (
            await w.ok(CREATE_DISCIPLINARY_RECORD, {
              input: { ...record, school: w.schoolId, category: 'BULLYING' },
            })
          ).createDisciplinaryRecord.id as string,
        update: (w: World, id: string) =>
          w.ok(UPDATE_DISCIPLINARY_RECORD, { input: { id, status: 'RESOLVED' } }),
        remove: (w: World, id: string) => w.ok(DELETE_DISCIPLINARY_RECORD, { id }),
      },
      push: {
        create: async (w: World) => {
          const tempId = `temp_discipline_${++temp}`;
          const answer = await pushed(w, {
            id: null,
            tempId,
            operation: 'create',
            data: { ...record, category: 'BULLYING' },
          });
          return answer.idMappings[0].realId;
        },
        update: (w: World, id: string) =>
          pushed(w, { id, operation: 'update', data: { status: 'RESOLVED' } }),
        remove: (w: World, id: string) => pushed(w, { id, operation: 'delete', data: null }),
      },
    };

    async function pushed(w: World, change: Record<string, unknown>) {
      const answer = await push(
        s.client,
        'SyncDisciplinaryRecord',
        w.token,
        { id: w.schoolId, type: 'admin' },
        'disciplinary_records',
        [{ changeId: changeId(), ...change }],
      );
      expect(answer.conflicts).toEqual([]);
      return answer;
    }

    it.each(['operation', 'push'] as const)(
      'made through the %s costs the house once, and is given back when deleted',
      async (path) => {
        const w = await school();
        await switchOn(w);
        const id = await paths[path].create(w);
        expect(await w.cup()).toEqual({ Red: -5, Blue: 0 });
        await paths[path].update(w, id);
        expect(await w.cup()).toEqual({ Red: -5, Blue: 0 });
        expect(await w.entries('house-red')).toEqual([
          expect.objectContaining({
            amount: -5,
            reason: 'Disciplinary: Bullying',
            source: 'DISCIPLINARY',
          }),
        ]);
        await paths[path].remove(w, id);
        expect(await w.cup()).toEqual({ Red: 0, Blue: 0 });
        expect(await w.entries('house-red')).toEqual([]);
      },
    );

    it.each([
      ['the switch is off', false, undefined, ADA, { Red: 0, Blue: 0 }],
      ['the school set its own cost', true, -12, ADA, { Red: -12, Blue: 0 }],
      ['the cost is set to nothing', true, 0, ADA, { Red: 0, Blue: 0 }],
      ['the student is in no house of the school', true, undefined, KEMI, { Red: 0, Blue: 0 }],
    ] as const)('costs what it should when %s', async (_what, on, points, who, expected) => {
      const w = await school();
      await switchOn(w, on, points);
      await w.ok(CREATE_DISCIPLINARY_RECORD, {
        input: { ...record, student: who, school: w.schoolId, category: 'CONDUCT' },
      });
      expect(await w.cup()).toEqual(expected);
    });

    it('keeps a deduction made while the switch was on after it is turned off', async () => {
      const w = await school();
      await switchOn(w);
      await paths.operation.create(w);
      await switchOn(w, false);
      await paths.operation.create(w);
      expect(await w.cup()).toEqual({ Red: -5, Blue: 0 });
    });
  });
});
