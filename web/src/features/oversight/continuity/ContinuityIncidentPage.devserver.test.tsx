// @vitest-environment page
// The incident page: offline on the administrator's computer over a real local database, and
// as a staff screen against the devserver.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { createGraphQLClient, type GraphQLClientHandle } from '@/sync/graphqlClient';
import { START_CONTINUITY_INCIDENT } from '../api/continuityDocuments';
import { serverSettingsFrom } from '@/sync/serverSettings';
import type { SqlBridge } from '@test/sqlbridge';
import { Devserver } from '@test/support/devserverProcess';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { formatDate } from '@tvh/common/dates/formatDate';
import { ContinuityIncidentPage } from './ContinuityIncidentPage';

let bridge: SqlBridge;
let server: Devserver;
let handle: GraphQLClientHandle | null = null;
beforeAll(async () => {
  bridge = await openPageDb();
  server = await Devserver.shared();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await server.reset();
  await freshPageDb();
});
afterEach(async () => {
  cleanup();
  vi.restoreAllMocks();
  await handle?.dispose();
  handle = null;
});

const STORE = 'continuity_incidents';
const LOCAL = '. Saved on this computer. It is sent to the server with the next sync.';
const T0 = Date.parse('2026-03-02T09:00:00.000Z');

function Address() {
  const location = useLocation();
  return <output data-testid="address">{location.pathname}</output>;
}
const address = () => screen.getByTestId('address').textContent;

function clientWith(token?: string) {
  const session = new MemoryStorage();
  if (token) session.setItem('token', token);
  return createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
}

function mount(
  path: string,
  {
    online = false,
    token,
    base = '/admin/continuity',
  }: { online?: boolean; token?: string; base?: string } = {},
) {
  handle = clientWith(token);
  const world = hookWorld({ online });
  let tick = 0;
  const now = () => new Date(T0 + 10 * tick++);
  const local = base === '/admin/continuity';
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route path={base} element={<p>Incident list</p>} />
            <Route
              path={`${base}/:id`}
              element={<ContinuityIncidentPage local={local} base={base} now={now} />}
            />
            <Route path="*" element={<p>Elsewhere</p>} />
          </Routes>
          <Address />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const item = (key: string, phase: 'DURING' | 'RECOVERY', over: Record<string, unknown> = {}) => ({
  key,
  label: `Item ${key}`,
  phase,
  kind: 'DEVICE',
  link: null,
  done: false,
  doneAt: null,
  doneByName: null,
  note: null,
  changedAt: null,
  ...over,
});

async function storeIncident(over: Record<string, unknown> = {}) {
  const record = {
    id: 'local-1',
    schoolId: 's1',
    kinds: ['DEVICE'],
    title: 'Gate phone dead',
    status: 'ACTIVE',
    startedAt: '2026-03-02T08:00:00.000Z',
    startedByName: 'Admin',
    recoveringAt: null,
    closedAt: null,
    closedByName: null,
    summary: null,
    affected: { classSections: [], staff: [], devices: ['Gate phone'] },
    checklist: [
      item('device.which', 'DURING', { link: 'SYNC_CENTRE' }),
      item('device.other_computer', 'DURING'),
      item('device.restore', 'RECOVERY', { link: 'BACKUP_RESTORE' }),
    ],
    log: [],
    version: 1,
    ...over,
  };
  await DB.put(STORE, record as never, { queue: false });
  return record;
}

/** Class JSS 1 with its section A (id cs1), on this computer. */
async function storeSectionJss1A() {
  await DB.put('classes', { id: 'c1', schoolId: 's1', name: 'JSS 1', status: 'ACTIVE' } as never, {
    queue: false,
  });
  await DB.put(
    'class_sections',
    { id: 'cs1', schoolId: 's1', classId: 'c1', section: 'A' } as never,
    { queue: false },
  );
}

const stored = async (id = 'local-1') =>
  (await DB.get(STORE, id)) as unknown as {
    status: string;
    recoveringAt: string | null;
    closedAt: string | null;
    summary: string | null;
    checklist: { key: string; done: boolean; doneByName: string | null; note: string | null }[];
    log: { kind: string; text: string; byName: string }[];
  };

const box = (label: string) => screen.getByRole('checkbox', { name: label }) as HTMLInputElement;

describe('the incident page on this computer, offline', () => {
  test('ticks, notes, logs, marks over and closes, each kept on this computer', async () => {
    await storeIncident();
    const world = mount('/admin/continuity/local-1');
    expect(await screen.findByRole('heading', { name: 'Gate phone dead' })).toBeTruthy();
    expect(screen.getByTestId('incident-status').textContent).toBe(
      'Going on · No connection: changes are kept on this computer.',
    );

    fireEvent.click(box('Item device.which'));
    await waitFor(() => expect(box('Item device.which').checked).toBe(true));
    expect((await stored()).checklist[0]).toMatchObject({ done: true, doneByName: 'Admin' });

    // A note on an unticked item keeps it unticked.
    const during = screen.getByRole('region', { name: 'During the incident' });
    fireEvent.click(within(during).getAllByRole('button', { name: 'Add a note' })[1]);
    const noteDialog = await screen.findByRole('dialog', { name: 'Note on this item' });
    fireEvent.change(within(noteDialog).getByLabelText('Note'), {
      target: { value: '  Use the bursar PC  ' },
    });
    fireEvent.click(within(noteDialog).getByRole('button', { name: 'Save' }));
    expect(await screen.findByText('Note: Use the bursar PC')).toBeTruthy();
    expect((await stored()).checklist[1]).toMatchObject({
      done: false,
      note: 'Use the bursar PC',
    });

    // An item of one's own, under Recovery.
    const recovery = screen.getByRole('region', { name: 'Recovery' });
    fireEvent.click(within(recovery).getByRole('button', { name: 'Add an item' }));
    const itemDialog = await screen.findByRole('dialog', { name: 'Add an item: Recovery' });
    const save = within(itemDialog).getByRole('button', { name: 'Save' }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    fireEvent.change(within(itemDialog).getByLabelText('Item'), {
      target: { value: ' Buy a spare phone ' },
    });
    fireEvent.click(save);
    expect(await screen.findByRole('checkbox', { name: 'Buy a spare phone' })).toBeTruthy();

    // The log: a decision, then the box is empty and back on Note.
    const log = screen.getByRole('region', { name: 'Log' });
    const add = within(log).getByRole('button', { name: 'Add to log' }) as HTMLButtonElement;
    expect(add.disabled).toBe(true);
    fireEvent.change(within(log).getByLabelText('Add to the log'), {
      target: { value: ' Paper registers today ' },
    });
    fireEvent.change(within(log).getByLabelText('Kind of entry'), {
      target: { value: 'DECISION' },
    });
    fireEvent.click(add);
    // The entry, not the text still in the box.
    expect(
      await within(log).findByText('Paper registers today', { selector: 'span' }),
    ).toBeTruthy();
    expect((within(log).getByLabelText('Add to the log') as HTMLTextAreaElement).value).toBe('');
    expect((within(log).getByLabelText('Kind of entry') as HTMLSelectElement).value).toBe('NOTE');
    const newest = within(log).getAllByRole('listitem')[0];
    expect(newest.textContent).toContain('Decision · Admin');
    expect(newest.textContent).toContain('not sent yet');

    fireEvent.click(screen.getByRole('button', { name: 'Mark over' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Start recovery' }));
    await waitFor(() =>
      expect(screen.getByTestId('incident-status').textContent).toBe(
        'Recovering 2 recovery items left · No connection: changes are kept on this computer.',
      ),
    );
    expect(await stored()).toMatchObject({ status: 'RECOVERING' });
    expect((await stored()).log.at(-1)).toMatchObject({
      kind: 'STATUS',
      text: 'Admin marked the incident over; recovery started.',
    });

    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    const closeDialog = await screen.findByRole('dialog', { name: 'Close the incident' });
    expect(
      within(closeDialog).getByText('2 recovery items are not ticked. You can still close it.'),
    ).toBeTruthy();
    fireEvent.change(within(closeDialog).getByLabelText(/Summary/), {
      target: { value: ' Keep a spare phone ' },
    });
    fireEvent.click(within(closeDialog).getByRole('button', { name: 'Close incident' }));
    await waitFor(() =>
      expect(screen.getByTestId('incident-status').textContent).toBe(
        'Closed · No connection: changes are kept on this computer.',
      ),
    );
    expect(screen.getByRole('region', { name: 'Summary' }).textContent).toBe(
      'SummaryKeep a spare phone',
    );
    expect(await stored()).toMatchObject({ status: 'CLOSED', summary: 'Keep a spare phone' });

    // Closed: read-only.
    expect(box('Item device.which').disabled).toBe(true);
    for (const name of ['Add a note', 'Change note', 'Add an item', 'Add to log', 'Close', 'Edit'])
      expect(screen.queryByRole('button', { name })).toBeNull();
    // Not yet sent, so not yet kept in School Memory.
    expect(screen.queryByRole('button', { name: 'Save to School Memory' })).toBeNull();

    expect(world.toasts.map(([, text]) => text)).toEqual([
      `Ticked${LOCAL}`,
      `Unticked${LOCAL}`,
      `Item added${LOCAL}`,
      `Note added${LOCAL}`,
      `Recovery started${LOCAL}`,
      `Incident closed${LOCAL}`,
    ]);
    expect(await DB.getPendingChanges(STORE, 10)).not.toHaveLength(0);
  });

  test('closing straight from "Going on" sets the recovery time to the closing time', async () => {
    await storeIncident();
    mount('/admin/continuity/local-1');
    fireEvent.click(await screen.findByRole('button', { name: 'Close' }));
    const dialog = await screen.findByRole('dialog', { name: 'Close the incident' });
    fireEvent.change(within(dialog).getByLabelText(/Summary/), { target: { value: 'Done' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Close incident' }));
    await waitFor(async () => expect((await stored()).status).toBe('CLOSED'));
    const row = await stored();
    expect(row.recoveringAt).toBe(row.closedAt);
    expect(row.recoveringAt).not.toBeNull();
  });

  test('a write the local database refuses is said, and the page keeps what it had', async () => {
    await storeIncident();
    const world = mount('/admin/continuity/local-1');
    await screen.findByRole('heading', { name: 'Gate phone dead' });
    vi.spyOn(DB, 'put').mockRejectedValueOnce(new Error('database is locked'));
    fireEvent.click(box('Item device.which'));
    await waitFor(() =>
      expect(world.toasts).toEqual([['error', 'Could not save offline: database is locked']]),
    );
    expect(box('Item device.which').checked).toBe(false);
    expect((await stored()).checklist[0].done).toBe(false);
  });

  test('checklist links lead to the administrator pages', async () => {
    await storeIncident();
    mount('/admin/continuity/local-1');
    fireEvent.click(await screen.findByRole('button', { name: 'Settings: Backup & Restore' }));
    await waitFor(() => expect(address()).toBe('/admin/settings'));
  });

  test('an unknown id says so and leads back to the list', async () => {
    mount('/admin/continuity/nowhere');
    expect(await screen.findByText("That incident isn't on this computer.")).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Back to incidents' }));
    await waitFor(() => expect(address()).toBe('/admin/continuity'));
  });

  test('once the sync engine gives the incident its server id, the address follows it', async () => {
    await storeIncident();
    const world = mount('/admin/continuity/local-1');
    await screen.findByRole('heading', { name: 'Gate phone dead' });
    const realId = 'abcdefabcdefabcdefabcdef';
    await DB.replaceTempId(STORE, 'local-1', realId);
    act(() => world.emit('idReplaced', { store: STORE, tempId: 'local-1', realId }));
    await waitFor(() => expect(address()).toBe(`/admin/continuity/${realId}`));
    expect(screen.getByRole('heading', { name: 'Gate phone dead' })).toBeTruthy();
    expect(screen.queryByText("That incident isn't on this computer.")).toBeNull();
  });

  test('affected classes and staff by name from this computer, unknown ones said so', async () => {
    await storeSectionJss1A();
    await DB.put(
      'teachers',
      {
        id: 't1',
        schoolId: 's1',
        firstName: 'Ngozi',
        lastName: 'Eze',
        email: 'n@x.test',
        role: 'TEACHER',
      } as never,
      { queue: false },
    );
    await storeIncident({
      kinds: ['STAFF_SHORTAGE'],
      affected: { classSections: ['cs1', 'cs-gone'], staff: ['t1', 'x9'], devices: [] },
    });
    mount('/admin/continuity/local-1');
    const panel = await screen.findByRole('region', { name: 'Affected' });
    // The classes' and the staff's names are read apart: either may come first.
    await waitFor(() => {
      expect(panel.textContent).toContain('Classes: JSS 1 A, A class not on this computer');
      expect(panel.textContent).toContain('Staff: Ngozi Eze, Staff member');
    });
    expect(panel.textContent).toContain('Devices: None recorded');
    // Offline: a cover plan needs the server.
    expect(screen.queryByRole('button', { name: /Plan cover/ })).toBeNull();
  });
});

describe('the incident page on this computer, online', () => {
  async function seedPeople() {
    const seed = await server.seed({
      teachers: [{ email: 'ngozi@school.test', firstName: 'Ngozi', lastName: 'Eze' }],
    });
    await DB.put(
      'teachers',
      {
        id: seed.teachers[0].id,
        schoolId: seed.school.id,
        firstName: 'Ngozi',
        lastName: 'Eze',
        email: 'ngozi@school.test',
        role: 'TEACHER',
      } as never,
      { queue: false },
    );
    return seed;
  }

  test('a staff shortage offers a cover plan for each affected teacher, for today', async () => {
    const seed = await seedPeople();
    await storeIncident({
      kinds: ['STAFF_SHORTAGE'],
      affected: { classSections: [], staff: [seed.teachers[0].id], devices: [] },
    });
    mount('/admin/continuity/local-1', { online: true, token: seed.school.token });
    fireEvent.click(await screen.findByRole('button', { name: 'Plan cover for Ngozi Eze' }));
    await screen.findByRole('dialog');
    await waitFor(async () => expect(await server.requests('ProposeCoverPlan')).toHaveLength(1));
    const [asked] = await server.requests('ProposeCoverPlan');
    const today = new Date(T0);
    const two = (n: number) => String(n).padStart(2, '0');
    expect(asked.variables).toMatchObject({
      teacher: seed.teachers[0].id,
      date: `${today.getFullYear()}-${two(today.getMonth() + 1)}-${two(today.getDate())}`,
    });
  });

  test('a closed incident with its server id can be kept in School Memory, prefilled', async () => {
    const seed = await seedPeople();
    await storeIncident({
      id: 'abcdefabcdefabcdefabcdef',
      status: 'CLOSED',
      closedAt: '2026-03-02T12:00:00.000Z',
      closedByName: 'Admin',
      summary: 'Keep <a> spare & charged',
    });
    mount('/admin/continuity/abcdefabcdefabcdefabcdef', { online: true, token: seed.school.token });
    fireEvent.click(await screen.findByRole('button', { name: 'Save to School Memory' }));
    const dialog = await screen.findByRole('dialog');
    expect(
      (within(dialog).getByDisplayValue('Lesson from: Gate phone dead') as HTMLInputElement).value,
    ).toBe('Lesson from: Gate phone dead');
    expect(dialog.textContent).toContain('Keep a spare charged');
    expect(dialog.textContent).not.toContain('<a>');
  });

  test("editing adds a kind's items after the others and records what is affected", async () => {
    await storeSectionJss1A();
    await storeIncident();
    const world = mount('/admin/continuity/local-1');
    fireEvent.click(await screen.findByRole('button', { name: 'Edit' }));
    const dialog = await screen.findByRole('dialog', { name: 'What this incident affects' });
    fireEvent.click(within(dialog).getByRole('checkbox', { name: 'Other' }));
    fireEvent.click(within(dialog).getByRole('checkbox', { name: 'Device problem' }));
    fireEvent.click(await within(dialog).findByRole('checkbox', { name: 'JSS 1 A' }));
    fireEvent.change(within(dialog).getByDisplayValue('Gate phone'), {
      target: { value: 'Gate phone, Office PC' },
    });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(world.toasts.at(-1)?.[1]).toBe(`Saved${LOCAL}`));
    const row = (await stored()) as unknown as {
      kinds: string[];
      affected: { classSections: string[]; devices: string[] };
      checklist: { key: string }[];
    };
    expect(row.kinds).toEqual(['OTHER']);
    // Removing a kind keeps its items; the new kind's come after them.
    expect(row.checklist.map((i) => i.key)).toEqual([
      'device.which',
      'device.other_computer',
      'device.restore',
      'other.decide',
      'other.records',
      'other.enter_records',
    ]);
    expect(row.affected).toMatchObject({
      classSections: ['cs1'],
      devices: ['Gate phone', 'Office PC'],
    });
    expect(await screen.findByText('Classes: JSS 1 A')).toBeTruthy();
  });
});

describe('late log entries on the page', () => {
  const entry = (over: Record<string, unknown>) => ({
    id: 'l1',
    kind: 'NOTE',
    text: 'Gate checked',
    byName: 'Admin',
    deviceAt: '2026-03-02T09:15:00.000Z',
    ...over,
  });
  test.each([
    ['received 1 min 59 s later', { receivedAt: '2026-03-02T09:16:59.000Z' }, []],
    ['received exactly 2 min later', { receivedAt: '2026-03-02T09:17:00.000Z' }, []],
    ['received 2 min 0.5 s later', { receivedAt: '2026-03-02T09:17:00.500Z' }, ['written offline']],
    ['not received', {}, ['not sent yet']],
    [
      'late but the server says not',
      { receivedAt: '2026-03-02T10:00:00.000Z', writtenOffline: false },
      [],
    ],
  ])('%s', async (_, over, marks) => {
    await storeIncident({ log: [entry(over)] });
    mount('/admin/continuity/local-1');
    const log = await screen.findByRole('region', { name: 'Log' });
    const row = within(log).getByRole('listitem');
    expect(row.textContent).toContain(
      `${formatDate('2026-03-02T09:15:00.000Z', true)} · Note · Admin`,
    );
    const shown = ['written offline', 'not sent yet'].filter((m) => row.textContent?.includes(m));
    expect(shown).toEqual(marks);
  });
});

describe('the incident page on a staff screen', () => {
  test('a teacher without the right reads and notes, may not tick, and has only the Sync Centre link', async () => {
    const seed = await server.seed({
      teachers: [{ email: 'tom@school.test', firstName: 'Tom', lastName: 'Eze' }],
    });
    const admin = clientWith(seed.school.token);
    const started = await admin.client.mutate({
      mutation: START_CONTINUITY_INCIDENT,
      variables: { input: { kinds: ['INTERNET'], title: '', note: '', affected: null } },
    });
    await admin.dispose();
    const id = (started.data as { startContinuityIncident: { id: string } }).startContinuityIncident
      .id;

    const base = '/teacher/admin/continuity';
    const world = mount(`${base}/${id}`, { online: true, token: seed.teachers[0].token, base });
    expect(await screen.findByRole('heading', { name: 'No internet' })).toBeTruthy();
    const boxes = screen.getAllByRole('checkbox') as HTMLInputElement[];
    expect(boxes).toHaveLength(8);
    expect(boxes.every((b) => b.disabled)).toBe(true);
    for (const name of ['Mark over', 'Close', 'Edit', 'Add an item', 'Add a note'])
      expect(screen.queryByRole('button', { name })).toBeNull();
    expect(screen.queryByLabelText('Kind of entry')).toBeNull();
    // Only the Sync Centre of the teacher's own area; the administrator's pages give no button.
    expect(screen.getAllByRole('button', { name: 'Open the Sync Centre' })).toHaveLength(1);
    expect(screen.queryByRole('button', { name: 'Open student attendance' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Open attendance reports' })).toBeNull();

    const log = screen.getByRole('region', { name: 'Log' });
    fireEvent.change(within(log).getByLabelText('Add to the log'), {
      target: { value: 'Gate phone works again' },
    });
    fireEvent.click(within(log).getByRole('button', { name: 'Add to log' }));
    expect(
      await within(log).findByText('Gate phone works again', { selector: 'span' }),
    ).toBeTruthy();
    expect(within(log).getAllByRole('listitem')[0].textContent).toContain('Note · Tom Eze');
    expect(within(log).queryByText('not sent yet')).toBeNull();
    expect(world.toasts).toEqual([['success', 'Note added']]);

    fireEvent.click(screen.getByRole('button', { name: 'Open the Sync Centre' }));
    await waitFor(() => expect(address()).toBe('/teacher/sync'));
  });
});
