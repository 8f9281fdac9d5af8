// @vitest-environment page
import { render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DB } from '@/db';
import { systemClock } from '@/db/clock';
import { adminSyncConfigs } from '@/sync/operations/library';
import { hookWorld, type HeldClient } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { keepServerCopies, keepServerCopy } from './keepServerCopy';

const suite = pageServerSuite();

const ADA = '5a000000000000000000000a';
const BAYO = '5a000000000000000000000b';
const student = (id: string, firstName: string, studentId: string) => ({
  id,
  firstName,
  lastName: 'Obi',
  studentId,
  email: `${firstName.toLowerCase()}@school.test`,
});

type Row = Record<string, unknown>;

async function pullingWorld() {
  const seeded = await suite.server.seed({
    records: { students: [student(ADA, 'Ada', 'S-1'), student(BAYO, 'Bayo', 'S-2')] },
  });
  const handle = suite.client(seeded.school.token);
  const world = hookWorld({
    client: handle.client as unknown as HeldClient,
    configs: adminSyncConfigs(),
    auth: { id: seeded.school.id, type: 'admin' },
  });
  render(world.wrapAll(<></>));
  return world;
}

const pull = async (world: Awaited<ReturnType<typeof pullingWorld>>) =>
  expect(await world.engine().syncOne('students')).toBe(true);

const local = async (id: string) => (await DB.get('students', id)) as Row;

afterEach(() => vi.restoreAllMocks());

describe('a server answer kept here', () => {
  // The guard's clock stands still: a slow run does not outlast its few seconds.
  const stillClock = () => vi.spyOn(systemClock, 'now').mockReturnValue(systemClock.now());

  it.each([
    ['one record', (records: Row[]) => keepServerCopy('students', records[0])],
    ['records together', (records: Row[]) => keepServerCopies('students', records)],
  ])('new here (%s): the pull that follows lands the whole server copy', async (_, keep) => {
    const world = await pullingWorld();
    stillClock();
    // An answer that selects less than the pull does: no email.
    await keep([
      { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'S-1' },
      { id: BAYO, firstName: 'Bayo', lastName: 'Obi', studentId: 'S-2' },
    ]);
    expect((await local(ADA)).email).toBeFalsy();
    await pull(world);
    expect(await local(ADA)).toMatchObject({ email: 'ada@school.test', isDirty: 0 });
    expect(await local(BAYO)).toMatchObject({ email: 'bayo@school.test', isDirty: 0 });
  });

  it('held here: a pulled copy from before the action does not replace the answer', async () => {
    const world = await pullingWorld();
    await pull(world);
    const before = await local(ADA);
    stillClock();
    await keepServerCopy('students', {
      id: ADA,
      firstName: 'Adaeze',
      lastName: 'Obi',
      studentId: 'S-1',
      updatedAt: new Date(Date.parse(String(before.updatedAt)) + 1_000).toISOString(),
    });
    // A pull from the start carries the version the server held before the answer's.
    await DB.resetSyncCursors(['students']);
    await pull(world);
    expect(await local(ADA)).toMatchObject({ firstName: 'Adaeze', email: 'ada@school.test' });
    expect(await local(BAYO)).toMatchObject({ firstName: 'Bayo', studentId: 'S-2' });
  });

  it("held here, an answer without its own time: the server's later copy still lands", async () => {
    const world = await pullingWorld();
    await pull(world);
    const before = await local(ADA);
    // The action's follow-on on the server, which the answer does not select.
    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: ADA,
      set: { lastName: 'Okafor' },
    });
    stillClock();
    await keepServerCopy('students', { id: ADA, firstName: 'Ada', studentId: 'S-1' });
    // The answer keeps the stored time, not this computer's clock.
    expect((await local(ADA)).updatedAt).toBe(before.updatedAt);
    await pull(world);
    expect(await local(ADA)).toMatchObject({ firstName: 'Ada', lastName: 'Okafor', isDirty: 0 });
  });
});
