// @vitest-environment page
import { cleanup, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { FakeTimers } from '@test/support/fakeTimers';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { ControlRoomPanel } from './ControlRoomPanel';
import { ROOM_OFFLINE, ROOM_POLL_MS, ROOM_SWITCHED_OFF } from './roomTypes';

const suite = devserverSuite();
afterEach(() => cleanup());

const HOUR = 3_600_000;
const at = (ms: number) => new Date(Date.now() + ms).toISOString();

async function school(items: object[] = []) {
  const s = await suite.server.seed({});
  if (items.length)
    await suite.server.control('POST', '/seed', {
      schoolId: s.school.id,
      records: { ops_items: items },
    });
  return s;
}

const item = (over: object) => ({
  kind: 'REGISTER_LATE',
  group: 'ATTENDANCE',
  title: 'Register not taken',
  status: 'OPEN',
  dueAt: at(5 * 24 * HOUR),
  escalationLevel: 0,
  ...over,
});

const tile = (label: string) => screen.getByRole('group', { name: label }).textContent;

describe('the Control Room panel', { timeout: 120_000 }, () => {
  it('offline says it needs a connection and asks the server nothing', async () => {
    const s = await school();
    mountServerPage(suite, s.school.token, <ControlRoomPanel />, { online: false });
    await until(shows(ROOM_OFFLINE));
    expect(await suite.server.requests('OpsRoomStats')).toHaveLength(0);
  });

  it('shows the figures, colours only those above 0, and reads again each minute', async () => {
    const s = await school([
      item({ dueAt: at(-2 * HOUR) }),
      item({ escalationLevel: 1 }),
      item({ status: 'IN_PROGRESS' }),
      item({ status: 'RESOLVED', resolvedAt: at(-60_000) }),
      item({ status: 'DISMISSED', resolvedAt: at(-60_000) }),
    ]);
    const timers = new FakeTimers();
    mountServerPage(suite, s.school.token, <ControlRoomPanel timers={timers} />);
    await until(shows('See all 3 open'));
    expect([
      tile('Open'),
      tile('Overdue'),
      tile('Passed on'),
      tile('Not done in time (7 days)'),
    ]).toEqual(['3Open', '1Overdue', '1Passed on', '0Not done in time (7 days)']);
    expect(screen.getByRole('group', { name: 'Overdue' }).className).toMatch(/bad/);
    expect(screen.getByRole('group', { name: 'Not done in time (7 days)' }).className).not.toMatch(
      /bad/,
    );
    expect(await suite.server.requests('OpsRoomStats')).toHaveLength(1);
    await timers.advance(ROOM_POLL_MS);
    await until(async () => (await suite.server.requests('OpsRoomStats')).length === 2);
  });

  it('switched off, it says where to turn it on; with nothing open it offers the room', async () => {
    const s = await school();
    mountServerPage(suite, s.school.token, <ControlRoomPanel />);
    await until(shows('Open Control Room'));
    await until(shows('Open'));
    cleanup();
    await suite.server.control('POST', '/edit', {
      store: 'school',
      id: s.school.id,
      set: { opsRoomEnabled: false },
    });
    mountServerPage(suite, s.school.token, <ControlRoomPanel />);
    await until(shows(ROOM_SWITCHED_OFF));
  });

  it('a failed first read shows its message', async () => {
    const s = await school();
    await suite.server.control('POST', '/fail', {
      operation: 'OpsRoomStats',
      code: 'FORBIDDEN',
      message: 'The room could not be read.',
    });
    mountServerPage(suite, s.school.token, <ControlRoomPanel />);
    await until(shows('The room could not be read.'));
  });
});
