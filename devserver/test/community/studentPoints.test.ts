/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import { GET_GAMIFICATION_SETTINGS } from '../../../web/src/sync/operations/studentPageDocuments.js';
import {
  SCHOOL_GRADE_LEVELS,
  SET_SCHOOL_GRADE_LEVELS,
  UPDATE_GAMIFICATION_SETTINGS,
} from '../../../web/src/features/settings/api/studentPointsDocuments.js';
import { automaticGradeLevel } from '../../src/ops/grading/gradeLevels.js';
import { POINT_RULES } from '../../src/ops/community/studentPoints.js';
import { codeOf, useServer } from '../support/harness.js';

const SWITCHES_OFF = {
  enabled: false,
  attendancePointsEnabled: false,
  leaderboardEnabled: false,
  allowDisplayNames: false,
  disciplinaryHousePointsEnabled: false,
  shopEnabled: false,
  stakesEnabled: false,
  shareFlashcards: false,
  shareRevisionQuestions: false,
};

describe('student points and grade levels', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school(records: Record<string, unknown[]> = {}) {
    const seeded: any = await s.client.seed({
      teachers: [{ email: 't@school.test', firstName: 'Ada', lastName: 'Obi' }],
      records,
    });
    const gql = (doc: any, variables: Record<string, unknown> = {}, token = seeded.school.token) =>
      s.client.gql(print(doc), variables, token);
    return { seeded, gql };
  }

  it('answers every rule with its defaults, and keeps only the rules a save names', async () => {
    const { seeded, gql } = await school();
    const schoolId = seeded.school.id;
    const first: any = (await gql(GET_GAMIFICATION_SETTINGS, { schoolId })).data;
    expect(first.gamificationSettings.rules).toHaveLength(28);
    expect(first.gamificationSettings).toMatchObject({ shareFlashcards: true, updatedAt: null });
    const late = first.gamificationSettings.rules.find((r: any) => r.rule === 'ATTENDANCE_LATE');
    expect(late).toEqual({
      rule: 'ATTENDANCE_LATE',
      points: -2,
      defaultPoints: -2,
      dailyCap: null,
      defaultDailyCap: null,
    });

    const save = (rules: unknown[]) =>
      gql(UPDATE_GAMIFICATION_SETTINGS, {
        schoolId,
        input: { ...SWITCHES_OFF, enabled: true, rules },
      });
    const saved: any = await save([
      { rule: 'BOOK_COMPLETED', points: 30, dailyCap: 8 },
      { rule: 'ATTENDANCE_LATE', points: -10, dailyCap: null },
    ]);
    const rulesOf = (answer: any) =>
      Object.fromEntries(
        answer.rules.map((r: any) => [r.rule, [r.points, r.dailyCap]] as const),
      ) as Record<string, [number, number | null]>;
    const after = rulesOf(saved.data.updateGamificationSettings);
    expect(after.BOOK_COMPLETED).toEqual([30, 8]);
    expect(after.ATTENDANCE_LATE).toEqual([-10, null]);
    expect(saved.data.updateGamificationSettings).toMatchObject({ enabled: true });
    expect(saved.data.updateGamificationSettings.updatedAt).toEqual(expect.any(String));

    // A later save that leaves BOOK_COMPLETED out puts it back to its default.
    await save([{ rule: 'ATTENDANCE_LATE', points: -10 }]);
    const read: any = (await gql(GET_GAMIFICATION_SETTINGS, { schoolId })).data;
    const book = POINT_RULES.find(([r]) => r === 'BOOK_COMPLETED')!;
    expect(rulesOf(read.gamificationSettings).BOOK_COMPLETED).toEqual([book[1], book[2]]);
    expect(rulesOf(read.gamificationSettings).ATTENDANCE_LATE).toEqual([-10, null]);

    const refusals: [unknown, string][] = [
      [
        { rule: 'ATTENDANCE_LATE', points: 5 },
        'ATTENDANCE_LATE points must be a whole number from -20 to 0.',
      ],
      [
        { rule: 'BOOK_COMPLETED', points: 101 },
        'BOOK_COMPLETED points must be a whole number from 0 to 100.',
      ],
      [
        { rule: 'BOOK_COMPLETED', points: 5, dailyCap: 60 },
        'BOOK_COMPLETED daily cap must be a whole number from 1 to 50.',
      ],
      [{ rule: 'NAPPING', points: 5 }, 'There is no points rule "NAPPING".'],
    ];
    for (const [rule, message] of refusals)
      expect((await save([rule])).errors?.[0].message).toBe(message);
    // A refused save changed nothing.
    const kept: any = (await gql(GET_GAMIFICATION_SETTINGS, { schoolId })).data;
    expect(rulesOf(kept.gamificationSettings).ATTENDANCE_LATE).toEqual([-10, null]);

    const teacher = seeded.teachers[0].token;
    expect((await gql(GET_GAMIFICATION_SETTINGS, { schoolId }, teacher)).errors).toBeUndefined();
    expect(
      codeOf(
        await gql(
          UPDATE_GAMIFICATION_SETTINGS,
          { schoolId, input: { ...SWITCHES_OFF, rules: [] } },
          teacher,
        ),
      ),
    ).toBe('FORBIDDEN');
    const other: any = await s.client.seed({ school: { email: 'other@school.test' } });
    expect(codeOf(await gql(GET_GAMIFICATION_SETTINGS, { schoolId: other.school.id }))).toBe(
      'FORBIDDEN',
    );
  });

  it.each([
    ['Basic 4', 4],
    ['basic  1', 1],
    ['Primary 6', 6],
    ['JSS 1', 7],
    ['JSS3', 9],
    ['SS 2', 11],
    ['SSS 3', 12],
    ['KG 2', 0],
    ['Nursery 1', 0],
    ['Form Blue', null],
  ])('reads the class name %s as level %s', (name, level) => {
    expect(automaticGradeLevel(name)).toBe(level);
  });

  it('lists the classes in order, keeps corrections and refuses a bad list whole', async () => {
    const { seeded, gql } = await school({
      classes: [
        { name: 'JSS 1', classNum: 1, status: 'ACTIVE' },
        { name: 'Basic 4', classNum: 0, status: 'ACTIVE' },
        { name: 'Old Form', classNum: 2, status: 'RETIRED' },
      ],
    });
    const rows = (answer: any) =>
      answer.map((r: any) => [r.className, r.gradeLevel, r.automatic, r.corrected]);
    const first: any = (await gql(SCHOOL_GRADE_LEVELS)).data;
    expect(rows(first.schoolGradeLevels)).toEqual([
      ['Basic 4', 4, 4, false],
      ['JSS 1', 7, 7, false],
    ]);
    const saved: any = (await gql(SET_SCHOOL_GRADE_LEVELS, { levels: [null, 8] })).data;
    expect(rows(saved.setSchoolGradeLevels)).toEqual([
      ['Basic 4', 4, 4, false],
      ['JSS 1', 8, 7, true],
    ]);
    for (const [levels, message] of [
      [[null], 'Give one level for each of the 2 classes.'],
      [[13, null], 'A grade level must be a whole number from 0 to 12, or automatic.'],
      [[3, -1], 'A grade level must be a whole number from 0 to 12, or automatic.'],
    ] as const)
      expect((await gql(SET_SCHOOL_GRADE_LEVELS, { levels })).errors?.[0].message).toBe(message);
    const again: any = (await gql(SCHOOL_GRADE_LEVELS)).data;
    expect(rows(again.schoolGradeLevels)).toEqual(rows(saved.setSchoolGradeLevels));
    expect(
      codeOf(await gql(SET_SCHOOL_GRADE_LEVELS, { levels: [1, 2] }, seeded.teachers[0].token)),
    ).toBe('FORBIDDEN');
  });
});
