/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { BULK_MARK_ATTENDANCE } from '../../../web/src/sync/operations/attendanceDocuments.js';
import {
  SET_CONTINUITY_STATUS,
  START_CONTINUITY_INCIDENT,
} from '../../../web/src/features/oversight/api/continuityDocuments.js';
import {
  DISMISS_OPS_ITEM,
  REOPEN_OPS_ITEM,
} from '../../../web/src/sync/operations/controlRoomDocuments.js';
import { OPS_ROOM } from '../../../web/src/features/oversight/api/controlRoomDocuments.js';
import {
  MEMORY_ENTRIES,
  MEMORY_THREADS,
} from '../../../web/src/features/oversight/api/schoolMemoryDocuments.js';
import {
  CLOSE_QUALITY_ACTION,
  SAVE_QUALITY_ACTION,
} from '../../../web/src/features/lessons/api/teachingQualityDocuments.js';
import { answerOf, callerOf } from '../support/documentCallers.js';
import { useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';
import { buildIncidentChecklist } from '@tvh/common/continuity/buildIncidentChecklist';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const ADA = id('7a', 1);
const CLASS = id('c1', 1);
const SEC_A = id('a1', 1);
const SEC_B = id('a1', 2);
const EFE = id('5d', 1);
const DAPO = id('5d', 2);
const ADE = id('5d', 3);
const at = (d: number, h: number, min = 0) => new Date(2026, 2, d, h, min);

describe('School Memory collects what the school closed', { timeout: 90_000 }, () => {
  const s = useServer();
  const standAt = (when: Date) =>
    s.client.control('POST', '/clock', { dateSkewMs: when.getTime() - Date.now() });

  async function school() {
    await standAt(at(4, 7));
    const seeded = await s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        markAttendanceSettings: { markAbsentAfter: '09:00' },
      },
      teachers: [
        { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC_A },
      ],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC_A, SEC_B] }],
        class_sections: [
          { id: SEC_A, class: CLASS, section: 'A', classTeacher: ADA },
          { id: SEC_B, class: CLASS, section: 'B' },
        ],
        students: [
          { id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 'JS1-001', class: SEC_A },
          { id: DAPO, firstName: 'Dapo', lastName: 'Eze', studentId: 'JS1-002', class: SEC_B },
          { id: ADE, firstName: 'Adé', lastName: 'Ọlá', studentId: 'JS1-003', class: SEC_A },
        ],
      },
    });
    const as = callerOf(s.client);
    return {
      schoolId: seeded.school.id,
      token: seeded.school.token,
      admin: as(seeded.school.token),
      ada: as(seeded.teachers[0].token),
    };
  }
  type School = Awaited<ReturnType<typeof school>>;

  const entries = async (w: School) => answerOf(await w.admin(MEMORY_ENTRIES, { limit: 200 }));
  /** The Control Room's check at a time of day; the open items by title. */
  async function itemsAt(w: School, when: Date) {
    await standAt(when);
    return answerOf(await w.admin(OPS_ROOM, { refresh: true })).items as any[];
  }
  const item = (items: any[], section: string) =>
    items.find((i) => i.title === `Register of JSS 1 ${section} not taken`);

  it.each([
    [
      'an item closed unfixed with a reason',
      async (w: School) => {
        const b = item(await itemsAt(w, at(4, 9, 10)), 'B');
        answerOf(await w.admin(DISMISS_OPS_ITEM, { id: b.id, note: 'Class B was on a trip' }));
      },
      [
        {
          kind: 'PROBLEM',
          title: 'Register of JSS 1 B not taken',
          result: 'Closed unfixed: Class B was on a trip',
          sourceModel: 'OpsItem',
        },
      ],
    ],
    [
      'an item the records closed when the register was taken',
      async (w: School) => {
        await itemsAt(w, at(4, 9, 10));
        answerOf(
          await w.ada(BULK_MARK_ATTENDANCE, {
            input: {
              entries: [
                {
                  student: EFE,
                  class: SEC_A,
                  school: w.schoolId,
                  date: '2026-03-04',
                  status: 'PRESENT',
                },
              ],
            },
          }),
        );
        expect(item(await itemsAt(w, at(4, 9, 20)), 'A')).toBeUndefined();
      },
      [],
    ],
    [
      'a closed incident, with a student named in it',
      async (w: School) => {
        const started = answerOf(
          await w.admin(START_CONTINUITY_INCIDENT, {
            input: { kinds: ['POWER'], title: 'Power cut while Efe Okon sat an exam' },
          }),
        );
        answerOf(
          await w.admin(SET_CONTINUITY_STATUS, {
            id: started.id,
            status: 'CLOSED',
            summary: 'The generator ran; Efe was moved to the library.',
          }),
        );
      },
      [
        {
          kind: 'INCIDENT',
          title: 'Power cut while a student sat an exam',
          result: 'The generator ran; a student was moved to the library.',
          sourceModel: 'ContinuityIncident',
        },
      ],
    ],
    [
      'a teaching follow-up done with an outcome, naming students with accented letters',
      async (w: School) => {
        const followUp = answerOf(
          await w.admin(SAVE_QUALITY_ACTION, {
            input: {
              title: 'Reading help for Adé Ọlá',
              detail: '<p>Ada reads with Adé each morning.</p>',
              ownerId: ADA,
              sourceKind: 'GENERAL',
              reviewDate: '2026-03-20',
            },
          }),
        );
        // The outcome spells the accents as separate marks, as some keyboards write them.
        const outcome = 'Ade\u0301 now reads at her level; O\u0323la\u0301 joins the group.';
        answerOf(await w.ada(CLOSE_QUALITY_ACTION, { id: followUp.id, status: 'DONE', outcome }));
      },
      [
        {
          kind: 'INTERVENTION',
          title: 'Reading help for a student',
          result: 'Done: a student now reads at her level; a student joins the group.',
          excerpt: 'Ada reads with a student each morning.',
          author: expect.objectContaining({ name: 'Ada Obi' }),
          tags: ['teaching'],
          sourceModel: 'QualityAction',
        },
      ],
    ],
    ['nothing closed', async () => {}, []],
  ] as const)('%s', async (_case, act, expected) => {
    const w = await school();
    await act(w);
    const got = await entries(w);
    expect(got).toEqual(
      expected.map((e) => expect.objectContaining({ ...e, collected: true, visibility: 'LEADS' })),
    );
    // Kept to the admin and leads: a class teacher without a lead's permission sees none.
    expect(answerOf(await w.ada(MEMORY_ENTRIES, { limit: 200 }))).toEqual([]);
  });

  /** An incident closed by the page's operation, or by a computer's push after it worked offline. */
  const closeBy = {
    operation: async (w: School, incident: string, _token: string) => {
      answerOf(
        await w.admin(SET_CONTINUITY_STATUS, {
          id: incident,
          status: 'CLOSED',
          summary: 'Router restarted.',
        }),
      );
    },
    push: async (w: School, incident: string, token: string) => {
      const live = (await s.client.control('GET', '/records?store=continuity_incidents'))
        .records as any[];
      const rec = live.find((r) => r.id === incident);
      const closedAt = at(4, 11).toISOString();
      const out = await push(
        s.client,
        'SyncContinuityIncident',
        token,
        { id: w.schoolId, type: 'admin' },
        'continuity_incidents',
        [
          {
            changeId: changeId(),
            id: incident,
            operation: 'update',
            baseVersion: rec.version,
            data: {
              ...rec,
              status: 'CLOSED',
              recoveringAt: closedAt,
              closedAt,
              closedByName: 'Admin',
              summary: 'Router restarted.',
              checklist: rec.checklist ?? buildIncidentChecklist(['INTERNET'], null),
            },
          },
        ],
      );
      expect(out.conflicts).toEqual([]);
    },
  };

  it.each(['operation', 'push'] as const)(
    'collects an incident closed through the %s path',
    async (path) => {
      const w = await school();
      const started = answerOf(
        await w.admin(START_CONTINUITY_INCIDENT, {
          input: { kinds: ['INTERNET'], title: 'No internet' },
        }),
      );
      await closeBy[path](w, started.id, w.token);
      const got = await entries(w);
      expect(got).toEqual([
        expect.objectContaining({
          kind: 'INCIDENT',
          title: 'No internet',
          result: 'Router restarted.',
          collected: true,
          links: [expect.objectContaining({ model: 'ContinuityIncident', id: started.id })],
        }),
      ]);
    },
  );

  it('keeps one entry per item across a reopening, and a problem that comes back is a thread', async () => {
    const w = await school();
    const first = item(await itemsAt(w, at(4, 9, 10)), 'B');
    answerOf(await w.admin(DISMISS_OPS_ITEM, { id: first.id, note: 'On a trip' }));
    answerOf(await w.admin(REOPEN_OPS_ITEM, { id: first.id }));
    answerOf(await w.admin(DISMISS_OPS_ITEM, { id: first.id, note: 'On a trip all day' }));
    let got = await entries(w);
    expect(got).toHaveLength(1);
    expect(got[0]).toMatchObject({ result: 'Closed unfixed: On a trip all day', threadKey: null });
    expect(got[0].history).toHaveLength(1);
    expect(answerOf(await w.admin(MEMORY_THREADS))).toEqual([]);

    // The next day the same register is not taken again.
    const again = item(await itemsAt(w, at(5, 9, 10)), 'B');
    expect(again.id).not.toBe(first.id);
    answerOf(await w.admin(DISMISS_OPS_ITEM, { id: again.id, note: 'No teacher for B' }));
    got = await entries(w);
    expect(got).toHaveLength(2);
    expect(new Set(got.map((e: any) => e.threadKey)).size).toBe(1);
    expect(answerOf(await w.admin(MEMORY_THREADS))).toEqual([
      expect.objectContaining({
        title: 'Register of JSS 1 B not taken',
        count: 2,
        occurrences: 2,
        tried: 0,
        latestResult: 'Closed unfixed: No teacher for B',
      }),
    ]);
  });
});
