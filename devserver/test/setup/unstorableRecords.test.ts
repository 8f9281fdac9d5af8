/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A data file from before the server refused what its stores' shapes forbid holds two
// "Mathematics" (written alike or alike only as the key compares names) or a subject without a
// type, which no computer's table can hold. Started on it, the server keeps the first of each
// name, points what named the others at it and removes them, gives an emptied field its default,
// and says so in its log.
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
const MATHS_FOLDED = 'e10000000000000000000044';
const ART = 'e10000000000000000000045';
const NOTICE = 'e10000000000000000000046';

/** A server started on a data file the seed wrote, then started again on it. */
async function restartedOn(
  seedWith: (client: Client) => Promise<any>,
  check: (client: Client, seeded: any, said: string[]) => Promise<void>,
) {
  const dir = mkdtempSync(join(tmpdir(), 'devserver-'));
  const file = join(dir, 'data.sqlite');
  let server: RunningServer | null = null;
  const log = vi.spyOn(console, 'log').mockImplementation(() => {});
  try {
    server = await startServer({ port: 0, dataFile: file, testControl: true, outbox: () => {} });
    const seeded = await seedWith(new Client(server));
    await server.close();
    log.mockClear();
    server = await startServer({ port: 0, dataFile: file, testControl: true, outbox: () => {} });
    await check(
      new Client(server),
      seeded,
      log.mock.calls.map((c) => String(c[0])),
    );
  } finally {
    log.mockRestore();
    await server?.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

describe('records no computer could store, kept by an older server', () => {
  it('are settled as the server starts: one kept, references moved to it, the log told', async () => {
    await restartedOn(
      async (client) => {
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
        return seeded;
      },
      async (client, seeded, log) => {
        const auth = { id: seeded.school.id, type: 'admin' };
        const token = seeded.school.token;
        const subjects = (await pullAll(client, 'GetSubjectChanges', token, auth)).items;
        expect(subjects.filter((s) => !s._deleted).map((s) => [s.id, s.name])).toEqual([
          [MATHS, 'Mathematics'],
          [ENGLISH, 'English'],
        ]);
        const assignments = (await pullAll(client, 'GetSubjectAssignmentChanges', token, auth))
          .items;
        expect(assignments.map((a) => a.subject?.id ?? a.subject)).toEqual([MATHS]);
        const said = log.filter((l) => l.includes('kept twice'));
        expect(said).toHaveLength(1);
        expect(said[0]).toContain(`${MATHS_AGAIN} removed`);
      },
    );
  });

  it('settles names alike under the key’s comparison and nulls a field’s default fills', async () => {
    await restartedOn(
      (client) =>
        client.seed({
          records: {
            subjects: [
              { id: MATHS, name: 'Mathematics' },
              { id: MATHS_FOLDED, name: ' mathe\u200Bmatics ' },
              { id: ART, name: 'Art', type: null },
            ],
            announcements: [
              { id: NOTICE, title: 'Sports day', message: 'Friday.', priority: null },
            ],
            exams: [{ name: 'Mid-term', sessionId: 's1', termId: 't1', subjects: [MATHS_FOLDED] }],
          },
        }),
      async (client, seeded, said) => {
        const live = async (store: string) =>
          ((await client.control('GET', `/records?store=${store}`)) as any).records.filter(
            (r: any) => !r._deleted,
          );
        expect((await live('subjects')).map((r: any) => [r.id, r.name, r.type])).toEqual([
          [MATHS, 'Mathematics', 'GENERAL'],
          [ART, 'Art', 'GENERAL'],
        ]);
        expect((await live('announcements')).map((r: any) => r.priority)).toEqual(['MEDIUM']);
        expect((await live('exams')).map((r: any) => r.subjects)).toEqual([[MATHS]]);
        const school = seeded.school.id;
        expect(said.filter((l) => l.startsWith(`[devserver] school ${school}:`)).sort()).toEqual([
          `[devserver] school ${school}: announcements ${NOTICE} had no priority; given its default "MEDIUM"`,
          `[devserver] school ${school}: subjects "Mathematics" was kept twice; ${MATHS_FOLDED} removed, 1 record(s) pointed at ${MATHS}`,
          `[devserver] school ${school}: subjects ${ART} had no type; given its default "GENERAL"`,
        ]);
      },
    );
  });
});
