// Incidents written offline on administrators' computers, sent by their sync engines to the
// devserver: the server joins the copies and each computer gets the joined one back.
import { describe, expect, it } from 'vitest';
import type { EngineClient } from '@test/support/engineHarness';
import { engineSuite } from '@test/support/engineSuite';
import {
  normaliseIncident,
  startedIncident,
  withNote,
  withStatus,
  withTick,
  type ContinuityIncident,
} from '@tvh/common/continuity/incidentModel';

const STORE = 'continuity_incidents';
const suite = engineSuite('continuity');

async function only(c: EngineClient): Promise<ContinuityIncident> {
  const all = (await c.db.getAll(STORE)) as Record<string, unknown>[];
  expect(all).toHaveLength(1);
  return normaliseIncident(all[0]);
}

async function serverCopy() {
  const { records } = await suite.server.control<{ records: Record<string, unknown>[] }>(
    'GET',
    `/records?store=${STORE}`,
  );
  expect(records).toHaveLength(1);
  return normaliseIncident(records[0]);
}

describe('continuity incidents through the sync engine', () => {
  it('a new incident comes back under its server id with every entry stamped as received', async () => {
    await suite.seed();
    const c = await suite.client({ stores: [STORE] });
    const school = suite.seeded.school.id;
    const started = startedIncident(
      { kinds: ['DEVICE'], note: 'Phone dead' },
      null,
      school,
      new Date(),
    );
    await c.db.put(STORE, started as never, { queue: true });
    expect(await c.engine.syncOne(STORE)).toBe(true);
    expect(await c.engine.syncOne(STORE)).toBe(true);
    const back = await only(c);
    expect(back.id).toMatch(/^[0-9a-f]{24}$/);
    expect(back.log.map((e) => e.text)).toEqual(['Admin started the incident.', 'Phone dead']);
    expect(back.log.every((e) => typeof e.receivedAt === 'string')).toBe(true);
    expect((back as unknown as { isDirty: number }).isDirty).toBe(0);
  });

  it('two computers offline: both notes and both ticks are kept, and a closed incident stays closed', async () => {
    await suite.seed();
    const school = suite.seeded.school.id;
    const a = await suite.client({ stores: [STORE] });
    const b = await suite.client({ stores: [STORE] });
    await a.db.put(
      STORE,
      startedIncident({ kinds: ['DEVICE'] }, null, school, new Date()) as never,
      { queue: true },
    );
    expect(await a.engine.syncOne(STORE)).toBe(true);
    expect(await b.engine.syncOne(STORE)).toBe(true);
    const shared = await only(b);

    // Both without a connection: each writes its own copy.
    const t = Date.now();
    const onA = withTick(
      normaliseIncident(
        withNote(await only(a), 'Gate phone dead', 'NOTE', school, new Date(t)) as never,
      ),
      'device.which',
      true,
      undefined,
      school,
      new Date(t + 1),
    );
    await a.db.put(STORE, onA as never, { queue: true });
    const ticked = withTick(shared, 'device.unsent', true, undefined, school, new Date(t + 2));
    const noted = withNote(
      normaliseIncident(ticked as never),
      'Office PC fine',
      'NOTE',
      school,
      new Date(t + 3),
    );
    const closed = withStatus(
      normaliseIncident(noted as never),
      'CLOSED',
      'Spare phone bought',
      school,
      new Date(t + 4),
    );
    await b.db.put(STORE, closed as never, { queue: true });

    // The closing computer comes back first; the other's older, still "going on" copy after it.
    expect(await b.engine.syncOne(STORE)).toBe(true);
    expect(await a.engine.syncOne(STORE)).toBe(true);

    const held = await serverCopy();
    expect(held.status).toBe('CLOSED');
    expect(held.log.map((e) => e.text).sort()).toEqual(
      [
        'Admin closed the incident.',
        'Admin started the incident.',
        'Gate phone dead',
        'Office PC fine',
      ].sort(),
    );
    expect(held.log.every((e) => typeof e.receivedAt === 'string')).toBe(true);
    const done = held.checklist.filter((i) => i.done).map((i) => i.key);
    expect(done.sort()).toEqual(['device.unsent', 'device.which']);

    // Each computer then holds the joined copy.
    expect(await a.engine.syncOne(STORE)).toBe(true);
    expect(await b.engine.syncOne(STORE)).toBe(true);
    for (const c of [a, b]) {
      const mine = await only(c);
      expect(mine.status).toBe('CLOSED');
      expect(mine.log).toHaveLength(4);
      expect(mine.checklist.filter((i) => i.done)).toHaveLength(2);
    }
  });
});
