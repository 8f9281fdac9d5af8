/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  GET_RISK_WEIGHTS,
  UPDATE_RISK_WEIGHTS,
} from '../../../web/src/sync/operations/oversightSettingsDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

describe('risk weights', { timeout: 60_000 }, () => {
  const s = useServer();

  it('starts at 40/40/20/0 under one id, and keeps a save that adds up to 100', async () => {
    const seeded: any = await s.client.seed({
      staff: [
        {
          email: 'vp@school.test',
          firstName: 'Musa',
          lastName: 'Bello',
          permissions: ['VIEW_REPORTS'],
        },
      ],
    });
    const schoolId = seeded.school.id;
    const gql = (doc: any, variables: Record<string, unknown>, token = seeded.school.token) =>
      s.client.gql(print(doc), variables, token);
    const first: any = (await gql(GET_RISK_WEIGHTS, { schoolId })).data;
    expect(first.riskWeights).toMatchObject({
      school: schoolId,
      attendanceWeight: 40,
      gradeWeight: 40,
      disciplinaryWeight: 20,
      engagementWeight: 0,
    });
    const again: any = (await gql(GET_RISK_WEIGHTS, { schoolId }, seeded.staff[0].token)).data;
    expect(again.riskWeights.id).toBe(first.riskWeights.id);

    const weights = { schoolId, attendanceWeight: 45, gradeWeight: 35, disciplinaryWeight: 20 };
    const saved: any = (await gql(UPDATE_RISK_WEIGHTS, weights)).data;
    expect(saved.updateRiskWeights).toMatchObject({
      id: first.riskWeights.id,
      attendanceWeight: 45,
      engagementWeight: 0,
      updatedBy: 'Admin',
    });
    const cases: [Record<string, unknown>, string][] = [
      [{ engagementWeight: 5 }, 'The weights must add up to 100, not 105.'],
      [
        { attendanceWeight: 65, gradeWeight: 15 },
        'Attendance must be a whole number from 10 to 60.',
      ],
      [{ engagementWeight: 45 }, 'Student-app activity must be a whole number from 0 to 40.'],
    ];
    for (const [patch, message] of cases)
      expect((await gql(UPDATE_RISK_WEIGHTS, { ...weights, ...patch })).errors?.[0].message).toBe(
        message,
      );
    expect(codeOf(await gql(UPDATE_RISK_WEIGHTS, weights, seeded.staff[0].token))).toBe(
      'FORBIDDEN',
    );
    const other: any = await s.client.seed({ school: { email: 'other@school.test' } });
    expect(codeOf(await gql(GET_RISK_WEIGHTS, { schoolId: other.school.id }))).toBe('FORBIDDEN');
  });
});
