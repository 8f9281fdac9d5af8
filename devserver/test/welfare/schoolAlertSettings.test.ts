/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  SCHOOL_ALERT_SETTINGS,
  UPDATE_SCHOOL_ALERT_SETTINGS,
} from '../../../web/src/features/settings/api/oversightSettingsDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

describe('early-warning alert settings', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded: any = await s.client.seed({
      teachers: [{ email: 't@school.test', firstName: 'Ada', lastName: 'Obi' }],
      staff: [
        {
          email: 'bursar@school.test',
          firstName: 'Musa',
          lastName: 'Bello',
          permissions: ['MANAGE_FINANCES'],
        },
        { email: 'cook@school.test', firstName: 'Sani', lastName: 'Dan' },
      ],
    });
    const gql = (doc: any, variables: Record<string, unknown> = {}, token = seeded.school.token) =>
      s.client.gql(print(doc), variables, token);
    return { seeded, gql };
  }

  const offRules = (answer: any, field: string) =>
    answer.data[field].rules.filter((r: any) => !r.enabled).map((r: any) => r.rule);

  it('starts on with all five rules, and reads for admitted staff only', async () => {
    const { seeded, gql } = await school();
    const first: any = await gql(SCHOOL_ALERT_SETTINGS);
    expect(first.data.schoolAlertSettings).toMatchObject({ enabled: true, lastRunAt: null });
    expect(first.data.schoolAlertSettings.rules.map((r: any) => r.rule)).toEqual([
      'CLASS_ATTENDANCE_DECLINE',
      'STUDENT_SUBJECT_DROP',
      'SCORES_NOT_ENTERED',
      'CLASS_MISSING_RESULTS',
      'FEE_COLLECTION_BEHIND',
    ]);
    expect(first.data.schoolAlertSettings.rules[4].label).toBe('Fee collection behind');
    const bursar: any = await gql(SCHOOL_ALERT_SETTINGS, {}, seeded.staff[0].token);
    expect(bursar.data.schoolAlertSettings.enabled).toBe(true);
    expect(codeOf(await gql(SCHOOL_ALERT_SETTINGS, {}, seeded.staff[1].token))).toBe('FORBIDDEN');
    expect(
      codeOf(await gql(UPDATE_SCHOOL_ALERT_SETTINGS, { enabled: false }, seeded.staff[0].token)),
    ).toBe('FORBIDDEN');
  });

  it('keeps the switch and the rules that are off, each school its own', async () => {
    const { gql } = await school();
    const off: any = await gql(UPDATE_SCHOOL_ALERT_SETTINGS, {
      disabledRules: ['SCORES_NOT_ENTERED', 'FEE_COLLECTION_BEHIND'],
    });
    expect(offRules(off, 'updateSchoolAlertSettings')).toEqual([
      'SCORES_NOT_ENTERED',
      'FEE_COLLECTION_BEHIND',
    ]);
    const main: any = await gql(UPDATE_SCHOOL_ALERT_SETTINGS, { enabled: false });
    expect(main.data.updateSchoolAlertSettings.enabled).toBe(false);
    expect(offRules(main, 'updateSchoolAlertSettings')).toHaveLength(2);
    const bad = await gql(UPDATE_SCHOOL_ALERT_SETTINGS, { disabledRules: ['NOT_A_RULE'] });
    expect(bad.errors?.[0].message).toBe(
      'Variable "$disabledRules" got invalid value "NOT_A_RULE" at "disabledRules[0]"; Value "NOT_A_RULE" does not exist in "SchoolAlertRule" enum.',
    );
    const read: any = await gql(SCHOOL_ALERT_SETTINGS);
    expect(read.data.schoolAlertSettings.enabled).toBe(false);

    const other: any = await s.client.seed({ school: { email: 'other@school.test' } });
    const theirs: any = await s.client.gql(print(SCHOOL_ALERT_SETTINGS), {}, other.school.token);
    expect(theirs.data.schoolAlertSettings.enabled).toBe(true);
    expect(offRules(theirs, 'schoolAlertSettings')).toEqual([]);
  });
});
