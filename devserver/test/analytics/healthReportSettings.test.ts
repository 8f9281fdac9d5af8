/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  UPDATE_CROSS_SCHOOL_BENCHMARKING_OPT_IN,
  UPDATE_HEALTH_REPORT_SETTINGS,
} from '../../../web/src/sync/operations/oversightSettingsDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

describe('health report settings', { timeout: 60_000 }, () => {
  const s = useServer();

  it('keeps valid settings in the report preferences, beside the others', async () => {
    const seeded: any = await s.client.seed({
      teachers: [{ email: 't@school.test', firstName: 'Ada', lastName: 'Obi' }],
    });
    await s.client.control('POST', '/edit', {
      store: 'schools',
      id: seeded.school.id,
      set: { reportPreferences: { reportCardSettings: { style: 'COMPACT' } } },
    });
    const send = (vars: Record<string, unknown>, token = seeded.school.token) =>
      s.client.gql(
        print(UPDATE_HEALTH_REPORT_SETTINGS),
        { enabled: true, dayOfMonth: 28, time: '23:59', includeStaffNames: true, ...vars },
        token,
      );
    const saved: any = await send({});
    expect(saved.data.updateHealthReportSettings).toEqual({
      enabled: true,
      dayOfMonth: 28,
      time: '23:59',
      includeStaffNames: true,
    });
    for (const [vars, message] of [
      [{ dayOfMonth: 29 }, 'Day of month must be between 1 and 28.'],
      [{ dayOfMonth: 0 }, 'Day of month must be between 1 and 28.'],
      [{ time: '7:30' }, 'Time must be in HH:MM format.'],
      [{ time: '24:00' }, 'Time must be in HH:MM format.'],
    ] as const)
      expect((await send(vars)).errors?.[0].message).toBe(message);
    expect(codeOf(await send({}, seeded.teachers[0].token))).toBe('FORBIDDEN');
    const { records } = (await s.client.control('GET', '/records?store=schools')) as any;
    expect(records.find((r: any) => r.id === seeded.school.id).reportPreferences).toEqual({
      reportCardSettings: { style: 'COMPACT' },
      healthReportSettings: {
        enabled: true,
        dayOfMonth: 28,
        time: '23:59',
        includeStaffNames: true,
      },
    });
  });

  it('keeps the benchmarking opt-in and the date it began while it stays in', async () => {
    const seeded: any = await s.client.seed({
      teachers: [{ email: 't@school.test', firstName: 'Ada', lastName: 'Obi' }],
    });
    const optIn = async (optedIn: unknown, token = seeded.school.token) =>
      s.client.gql(print(UPDATE_CROSS_SCHOOL_BENCHMARKING_OPT_IN), { optedIn }, token);
    const first: any = (await optIn(true)).data!.updateCrossSchoolBenchmarkingOptIn;
    expect(first).toEqual({ optedIn: true, optedInAt: expect.any(String) });
    const again: any = (await optIn(true)).data!.updateCrossSchoolBenchmarkingOptIn;
    expect(again.optedInAt).toBe(first.optedInAt);
    const out: any = (await optIn(false)).data!.updateCrossSchoolBenchmarkingOptIn;
    expect(out).toEqual({ optedIn: false, optedInAt: null });
    expect(codeOf(await optIn(true, seeded.teachers[0].token))).toBe('FORBIDDEN');
    const { records } = (await s.client.control('GET', '/records?store=schools')) as any;
    expect(records[0].reportPreferences.crossSchoolBenchmarking).toEqual(out);
  });
});
