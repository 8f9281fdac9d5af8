/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A server that kept weekly duties among the hostel's duty rosters left every administrator's
// computer unable to store its pull of the rosters. Started on such a data file, it moves them
// to their own store once: the rosters' pull holds only rosters again, and the duty still lends
// its permissions.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import { missingRequiredFields } from '@tvh/common/stores/storeKeys';
import { MY_STAFF_PERMISSIONS } from '../../../web/src/sync/operations/accountDocuments.js';
import { startServer, type RunningServer } from '../../src/server.js';
import { Client, dutyRunningToday } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

const WARD = 'a10000000000000000000031';

describe('weekly duties kept among the hostel rosters', () => {
  it('are moved to their own store as the server starts, once', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'devserver-'));
    const file = join(dir, 'data.sqlite');
    let server: RunningServer | null = null;
    try {
      server = await startServer({ port: 0, dataFile: file, testControl: true, outbox: () => {} });
      let client = new Client(server);
      const seeded: any = await client.seed({
        teachers: [{ email: 'kemi@school.test', password: 'teachpass' }],
      });
      const kemi = seeded.teachers[0];
      const roster = { ward: WARD, staff: kemi.id, date: '2026-10-05T00:00:00.000Z' };
      // The school as an older server left it: a weekly duty beside a real roster. That duty
      // lacks the ward and date a computer's roster table needs, so only a seed that does not
      // ask for complete records can lay it down.
      await new Client(server, false).control('POST', '/seed', {
        schoolId: seeded.school.id,
        records: {
          wards: [{ id: WARD, name: 'Aggrey House' }],
          duty_rosters: [dutyRunningToday(kemi.id, ['MANAGE_LIBRARY']), roster],
        },
      });
      await server.close();

      for (let start = 0; start < 2; start++) {
        server = await startServer({ port: 0, dataFile: file, outbox: () => {} });
        client = new Client(server);
        const auth = { id: seeded.school.id, type: 'admin' };
        const pulled = await pullAll(client, 'GetDutyRosterChanges', seeded.school.token, auth);
        const live = pulled.items.filter((r) => !r._deleted);
        expect(live.map((r) => r.staff?.id ?? r.staff)).toEqual([kemi.id]);
        expect(live.map((r) => missingRequiredFields('duty_rosters', r))).toEqual([[]]);
        const perms = await client.gql(print(MY_STAFF_PERMISSIONS), {}, kemi.token);
        expect((perms.data as any).myStaffPermissions).toEqual(['MANAGE_LIBRARY']);
        await server.close();
        server = null;
      }
    } finally {
      await server?.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
