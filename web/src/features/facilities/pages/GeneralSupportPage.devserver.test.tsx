// @vitest-environment page
import { cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { Route } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { SUPPORT_REQUESTS } from '../api/assetDocuments';
import { NO_PERMISSION_TEXT, PermissionGuard } from '@/ui/permissions';
import { setNonTeachingStaff } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { openPageDb } from '@test/support/hookHarness';
import { GeneralSupportPage } from './GeneralSupportPage';
import { mountAssetPages, sentOf, serverRecords, type Seed } from './assetPageWorld';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(cleanup);

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});

const request = (title: string, status: string, day: number) => ({
  title,
  status,
  category: 'REPAIRS',
  priority: 'NORMAL',
  location: 'Room 4',
  requestedFor: 'JSS 1',
  description: '<p>Two <strong>chairs</strong></p>',
  resolution: status === 'DONE' ? 'Glued' : null,
  createdAt: `2025-03-0${day}T09:00:00.000Z`,
});

async function seeded() {
  return suite.server.seed({
    staff: [
      {
        email: 'sam@school.test',
        firstName: 'Sam',
        lastName: 'Ude',
        role: 'Caretaker',
        permissions: ['GENERAL_SUPPORT'],
      },
      { email: 'ola@school.test', firstName: 'Ola', lastName: 'Eze', role: 'Cook' },
    ],
    records: {
      support_requests: [
        request('Fix chairs', 'OPEN', 1),
        request('Paint gate', 'IN_PROGRESS', 2),
        request('Mend fence', 'DONE', 3),
        request('Old job', 'CANCELLED', 4),
      ],
    },
  });
}

/** The screen as the delegated table opens it: behind its guard, for a member of staff. */
function mount(seed: Seed, as: { id: string; token: string } | null = null) {
  const opened = mountAssetPages(
    suite,
    seed,
    '/support',
    <Route
      path="/support"
      element={
        as ? (
          <PermissionGuard role="staff" permission="GENERAL_SUPPORT">
            <GeneralSupportPage role="staff" />
          </PermissionGuard>
        ) : (
          <GeneralSupportPage />
        )
      }
    />,
    as ? { token: as.token } : {},
  );
  if (as) opened.world.store.dispatch(setNonTeachingStaff({ id: as.id }));
  return opened;
}

const titles = () =>
  screen
    .queryAllByRole('row')
    .slice(1)
    .map((row) => row.querySelector('strong')?.textContent);

const rowOf = (title: string) => screen.getByText(title).closest('tr')!;

describe('the support screen', () => {
  test('each tab asks the server for its status, and a cancelled request is only under All', async () => {
    const seed = await seeded();
    const { sent } = mount(seed);
    await screen.findByText('Fix chairs');
    expect(titles()).toEqual(['Old job', 'Mend fence', 'Paint gate', 'Fix chairs']);
    const cases: Array<[string, string | undefined, string[]]> = [
      ['Open', 'OPEN', ['Fix chairs']],
      ['In progress', 'IN_PROGRESS', ['Paint gate']],
      ['Done', 'DONE', ['Mend fence']],
      ['All', undefined, ['Old job', 'Mend fence', 'Paint gate', 'Fix chairs']],
    ];
    for (const [tab, status, shown] of cases) {
      fireEvent.click(screen.getByRole('tab', { name: tab }));
      await waitFor(() => expect(titles()).toEqual(shown));
      expect(sentOf(sent, 'SupportRequests').pop()).toEqual(status ? { status } : {});
    }
    const row = within(rowOf('Fix chairs'));
    expect(row.getByText('Repairs · Room 4 · for JSS 1')).toBeTruthy();
    expect(row.getByText('Nobody yet')).toBeTruthy();
  });

  test('Start and Done send the status alone; the list is read again', async () => {
    const seed = await seeded();
    const { sent, world } = mount(seed);
    const open = within(await waitFor(() => rowOf('Fix chairs')));
    expect(within(rowOf('Paint gate')).queryByRole('button', { name: 'Start' })).toBeNull();
    expect(within(rowOf('Mend fence')).queryByRole('button', { name: 'Done' })).toBeNull();
    fireEvent.click(open.getByRole('button', { name: 'Start' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Started']));
    await waitFor(() =>
      expect(within(rowOf('Fix chairs')).queryByRole('button', { name: 'Start' })).toBeNull(),
    );
    fireEvent.click(within(rowOf('Fix chairs')).getByRole('button', { name: 'Done' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Marked done']));
    const id = (await serverRecords(suite, 'support_requests')).find(
      (r) => r.title === 'Fix chairs',
    )!;
    expect(sentOf(sent, 'SaveSupportRequest')).toEqual([
      { id: id.id, input: { status: 'IN_PROGRESS' } },
      { id: id.id, input: { status: 'DONE' } },
    ]);
    expect(id).toMatchObject({ status: 'DONE', location: 'Room 4' });
  });

  test('the form asks how it ended only once the request has ended', async () => {
    const seed = await seeded();
    const { sent, world } = mount(seed);
    fireEvent.click(await screen.findByRole('button', { name: /Log a request/ }));
    const dialog = within(screen.getByRole('dialog', { name: 'Log a request' }));
    const save = dialog.getByRole('button', { name: 'Save' }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    fireEvent.change(dialog.getByLabelText('What is needed'), { target: { value: ' Fix tap ' } });
    for (const [status, asked] of [
      ['IN_PROGRESS', false],
      ['DONE', true],
      ['CANCELLED', true],
      ['OPEN', false],
    ] as const) {
      fireEvent.change(dialog.getByLabelText('Status'), { target: { value: status } });
      expect(dialog.queryByLabelText('How it ended') !== null, status).toBe(asked);
    }
    fireEvent.click(save);
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Request logged']));
    expect(sentOf(sent, 'SaveSupportRequest')).toEqual([
      {
        input: {
          title: 'Fix tap',
          category: 'OTHER',
          priority: 'NORMAL',
          location: '',
          requestedFor: '',
          description: '',
          assignedTo: null,
          status: 'OPEN',
          resolution: '',
        },
      },
    ]);
    await waitFor(() => expect(titles()).toContain('Fix tap'));
  });

  test('View shows the details and how a finished request ended; Delete asks first', async () => {
    const seed = await seeded();
    const { world } = mount(seed);
    fireEvent.click(
      within(await waitFor(() => rowOf('Mend fence'))).getByRole('button', { name: 'View' }),
    );
    const view = within(screen.getByRole('dialog', { name: 'Mend fence' }));
    expect(view.getByText('chairs').tagName).toBe('STRONG');
    expect(view.getByText('How it ended')).toBeTruthy();
    fireEvent.click(view.getByRole('button', { name: 'Close' }));

    fireEvent.click(within(rowOf('Paint gate')).getByRole('button', { name: 'Delete' }));
    const question = await screen.findByRole('alertdialog', { name: 'Delete "Paint gate"?' });
    fireEvent.click(within(question).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Request deleted']));
    await waitFor(() => expect(screen.queryByText('Paint gate')).toBeNull());
    const left = (await serverRecords(suite, 'support_requests')).filter((r) => !r._deleted);
    expect(left.map((r) => r.title).sort()).toEqual(['Fix chairs', 'Mend fence', 'Old job']);
  });

  test('staff holding GENERAL_SUPPORT work on the same list', async () => {
    const seed = await seeded();
    mount(seed, seed.staff[0]);
    expect(await screen.findByText('Fix chairs')).toBeTruthy();
  });

  test('without GENERAL_SUPPORT the screen says so and the server refuses the read', async () => {
    const seed = await seeded();
    const { sent } = mount(seed, seed.staff[1]);
    expect(await screen.findByText(NO_PERMISSION_TEXT)).toBeTruthy();
    expect(sentOf(sent, 'SupportRequests')).toEqual([]);
    const answer = await suite
      .client(seed.staff[1].token)
      .client.query({ query: SUPPORT_REQUESTS, errorPolicy: 'all', fetchPolicy: 'network-only' });
    expect(answer.errors?.[0]?.extensions?.code).toBe('FORBIDDEN');
    expect(answer.data?.supportRequests ?? null).toBeNull();
  });
});
