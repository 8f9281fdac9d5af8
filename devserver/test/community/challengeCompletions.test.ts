/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  CREATE_SCHOOL_CHALLENGE,
  GET_SCHOOL_CHALLENGES,
} from '../../../web/src/features/community/api/engagementDocuments.js';
import { useServer } from '../support/harness.js';

const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const CLASS = 'a0000000000000000000000c';
const [ADA, BOLA, CHIDI, DAYO] = [1, 2, 3, 4].map((n) => `f${String(n).padStart(23, '0')}`);

/** What each student did in the app: [student, action, day, count, xp]. */
type Done = [string, string, string, number, number];

describe('challenge completions', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school(done: Done[]) {
    const seeded: any = await s.client.seed({
      school: {
        email: 'head@school.test',
        password: 'adminpass',
        houses: [
          { id: 'house-red', name: 'Red' },
          { id: 'house-blue', name: 'Blue' },
        ],
      },
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC_A, SEC_B] }],
        class_sections: [
          { id: SEC_A, class: CLASS, section: 'A' },
          { id: SEC_B, class: CLASS, section: 'B' },
        ],
        students: [
          {
            id: ADA,
            firstName: 'Ada',
            lastName: 'Obi',
            studentId: 'JS1-001',
            class: SEC_A,
            house: 'Red',
          },
          {
            id: BOLA,
            firstName: 'Bola',
            lastName: 'Ade',
            studentId: 'JS1-002',
            class: SEC_A,
            house: 'blue',
          },
          {
            id: CHIDI,
            firstName: 'Chidi',
            lastName: 'Eze',
            studentId: 'JS1-003',
            class: SEC_B,
            house: 'Red',
          },
          {
            id: DAYO,
            firstName: 'Dayo',
            lastName: 'Ojo',
            studentId: 'JS1-004',
            class: SEC_B,
            house: 'Blue',
            status: 'GRADUATED',
          },
        ],
      },
    });
    // The students' app records what they do, as the test-control API plays it.
    for (const [studentId, action, day, count, xp] of done)
      await s.client.control('POST', '/engagement/activity', {
        studentId,
        action,
        day,
        count,
        xp,
      });
    return seeded;
  }

  const books = (student: string, count: number, day = '2026-03-05'): Done => [
    student,
    'BOOK_COMPLETED',
    day,
    count,
    20 * count,
  ];

  it.each([
    ['nobody did anything', [], {}, [0, 0]],
    ['one student reached the target alone', [books(ADA, 3), books(BOLA, 2)], {}, [1, 0]],
    [
      'days outside the challenge do not count',
      [books(ADA, 2), books(ADA, 1, '2026-02-28'), books(ADA, 1, '2026-03-15')],
      {},
      [0, 0],
    ],
    [
      'other activities do not count toward a count goal',
      [books(ADA, 2), [ADA, 'QUIZ_RUSH', '2026-03-05', 5, 15] as Done],
      {},
      [0, 0],
    ],
    [
      'an XP goal counts every activity',
      [books(ADA, 2), [ADA, 'QUIZ_RUSH', '2026-03-05', 5, 30] as Done],
      { metric: 'XP', action: null, target: 70 },
      [1, 0],
    ],
    [
      'only the chosen classes count',
      [books(ADA, 3), books(CHIDI, 3)],
      { audience: { type: 'CLASS', classSections: [SEC_B] } },
      [1, 0],
    ],
    ['a former student does not count', [books(DAYO, 3)], {}, [0, 0]],
    [
      'a house team reaches it together and pays those who took part',
      [books(ADA, 2), books(CHIDI, 1), books(BOLA, 2)],
      { mode: 'TEAM', audience: { type: 'HOUSE', houses: ['house-red', 'house-blue'] } },
      [2, 1],
    ],
    [
      'class teams',
      [books(ADA, 1), books(BOLA, 2), books(CHIDI, 2)],
      { mode: 'TEAM', audience: { type: 'CLASS', classSections: [SEC_A, SEC_B] } },
      [2, 1],
    ],
    [
      'the whole school as one team',
      [books(ADA, 1), books(BOLA, 1), books(CHIDI, 1)],
      { mode: 'TEAM' },
      [3, 1],
    ],
  ] as const)('%s', async (_what, done, change, [completions, teams]) => {
    const seeded = await school(done as unknown as Done[]);
    const gql = (doc: any, variables: Record<string, unknown>) =>
      s.client.gql(print(doc), { schoolId: seeded.school.id, ...variables }, seeded.school.token);
    const input = {
      title: 'Book fortnight',
      metric: 'COUNT',
      action: 'BOOK_COMPLETED',
      target: 3,
      reward: 30,
      startDay: '2026-03-01',
      endDay: '2026-03-14',
      audience: { type: 'SCHOOL' },
      mode: 'INDIVIDUAL',
      ...change,
    };
    const made = await gql(CREATE_SCHOOL_CHALLENGE, { input });
    expect(made.errors).toBeUndefined();
    const listed = (await gql(GET_SCHOOL_CHALLENGES, {})).data as any;
    expect(listed.schoolChallenges).toEqual([
      expect.objectContaining({ completions, teamsCompleted: teams }),
    ]);
  });

  it('refuses an activity the app does not record, or for nobody', async () => {
    await school([]);
    await expect(
      s.client.control('POST', '/engagement/activity', { studentId: ADA, action: 'NAPPING' }),
    ).rejects.toThrow(/action is one of/);
    await expect(
      s.client.control('POST', '/engagement/activity', {
        studentId: 'nobody',
        action: 'QUIZ_RUSH',
      }),
    ).rejects.toThrow(/existing studentId/);
  });
});
