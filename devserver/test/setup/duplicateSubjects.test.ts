/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A data file from before the server refused a second subject of one name holds two
// "Mathematics", which no computer's table of subjects can hold. Started on it, the server keeps
// the first, points what named the second at it, removes the second and says so in its log.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { startServer, type RunningServer } from '../../src/server.js';
import { Client } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

const MATHS = 'e10000000000000000000041';
const MATHS_AGAIN = 'e10000000000000000000042';
const ENGLISH = 'e10000000000000000000043';

describe('subjects of one name kept twice', () => {
  it('are settled as the server starts: one kept, references moved to it, the log told', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'devserver-'));
    const file = join(dir, 'data.sqlite');
    let server: RunningServer | null = null;
    const log = vi.spyOn(console, 'log').mockImplementation(() => {});
    try {
      server = await startServer({ port: 0, dataFile: file, testControl: true, outbox: () => {} });
      let client = new Client(server);
      const seeded: any = await client.seed({
        teachers: [{ email: 'ada@school.test', password: 'teachpass' }],
        records: {
          subjects: [
            { id: MATHS, name: 'Mathematics' },
            { id: MATHS_AGAIN, name: 'Mathematics' },
            { id: ENGLISH, name: 'English' },
          ],
        },
      });
      const ada = seeded.teachers[0];
      await client.control('POST', '/seed', {
        schoolId: seeded.school.id,
        records: {
          subject_assignments: [{ subject: MATHS_AGAIN, teacher: ada.id, classes: [1] }],
        },
      });
      await server.close();

      server = await startServer({ port: 0, dataFile: file, outbox: () => {} });
      client = new Client(server);
      const auth = { id: seeded.school.id, type: 'admin' };
      const token = seeded.school.token;
      const subjects = (await pullAll(client, 'GetSubjectChanges', token, auth)).items;
      expect(subjects.filter((s) => !s._deleted).map((s) => [s.id, s.name])).toEqual([
        [MATHS, 'Mathematics'],
        [ENGLISH, 'English'],
      ]);
      const assignments = (await pullAll(client, 'GetSubjectAssignmentChanges', token, auth)).items;
      expect(assignments.map((a) => a.subject?.id ?? a.subject)).toEqual([MATHS]);
      const said = log.mock.calls.map((c) => String(c[0])).filter((l) => l.includes('kept twice'));
      expect(said).toHaveLength(1);
      expect(said[0]).toContain(`${MATHS_AGAIN} removed`);
    } finally {
      log.mockRestore();
      await server?.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
