// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store/schoolSlice';
import { setNonTeachingStaff } from '@/ui/store/personSlices';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { shows, until } from '@test/support/serverPageWorld';
import { postCodeSheet, POST_CODE_LINE } from '../duties/PostCodeButton';
import { AdminStaffDutiesPage } from './AdminStaffDutiesPage';
import { StaffDuties } from './MyDutiesPage';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(freshPageDb);
afterEach(() => cleanup());

async function seeded() {
  const seed = await suite.server.seed({
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    staff: [{ email: 'sam@school.test', firstName: 'Sam', lastName: 'Ude', role: 'Driver' }],
  });
  // The menus read the local staff lists, as the sync engine fills them.
  await DB.put(
    'teachers',
    {
      id: seed.teachers[0].id,
      firstName: 'Ada',
      lastName: 'Obi',
      email: 'ada@school.test',
      role: 'teacher',
    } as never,
    { queue: false },
  );
  await DB.put(
    'non_teaching_staff',
    {
      id: seed.staff[0].id,
      firstName: 'Sam',
      lastName: 'Ude',
      email: 'sam@school.test',
      role: 'Driver',
      roleCategory: 'Transport',
    } as never,
    { queue: false },
  );
  return seed;
}
type Seed = Awaited<ReturnType<typeof seeded>>;

function mount(token: string, page: ReactNode, path: string, setUp: (w: HookWorld) => void) {
  const handle = suite.client(token);
  const world = hookWorld({ online: true });
  setUp(world);
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(<MemoryRouter initialEntries={[path]}>{page}</MemoryRouter>)}
    </ApolloProvider>,
  );
  return world;
}
const asAdmin = (seed: Seed) =>
  mount(seed.school.token, <AdminStaffDutiesPage />, '/admin/staff/duties', (w) =>
    w.store.dispatch(setSchool({ id: seed.school.id })),
  );

const gql = (token: string, query: string, variables: Record<string, unknown>) =>
  fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query, variables }),
  }).then((r) => r.json() as Promise<{ data: Record<string, { id: string }> }>);
const NO_PROOF = { location: false, postCode: false, photo: false, supervisorSignOff: false };

describe('staff duties', { timeout: 120_000 }, () => {
  it('assign dialog: the supervisor menu leaves out the chosen person, and sign-off needs one', async () => {
    const seed = await seeded();
    const world = asAdmin(seed);
    await until(shows('No duties assigned yet'));
    fireEvent.click(screen.getByRole('button', { name: 'New Duty' }));
    const dialog = await screen.findByRole('dialog', { name: 'Assign Duty' });
    const field = (label: string) => within(dialog).getByLabelText(label) as HTMLInputElement;
    await until(
      () =>
        within(dialog).queryAllByRole('option', { name: 'Sam Ude (Non-Teaching Staff)' }).length >
        0,
    );
    fireEvent.change(field('Staff'), { target: { value: seed.staff[0].id } });
    const supervisors = within(field('Supervisor'))
      .getAllByRole('option')
      .map((o) => o.textContent);
    expect(supervisors).toEqual(['None', 'Ada Obi (Teacher)']);
    fireEvent.change(field('Title'), { target: { value: 'Gate duty' } });
    fireEvent.change(field('Date'), { target: { value: '2026-05-04' } });
    const save = within(dialog).getByRole('button', { name: 'Assign Duty' }) as HTMLButtonElement;
    expect(save.disabled).toBe(false);
    fireEvent.click(within(dialog).getByLabelText(/Supervisor confirms it/));
    expect(within(dialog).getByRole('alert').textContent).toBe(
      'Choose a supervisor to sign it off.',
    );
    expect(save.disabled).toBe(true);
    fireEvent.change(field('Supervisor'), { target: { value: seed.teachers[0].id } });
    expect(within(dialog).queryByRole('alert')).toBeNull();
    fireEvent.click(save);
    await until(() => world.toasts.some(([, m]) => m === 'Duty assigned.'));
    await until(shows('Gate duty'));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(shows('on grounds · sign-off')()).toBe(true);
  });

  it('a duty from a weekly assignment has no "Post code"; the assignment has it and its permissions line', async () => {
    const seed = await seeded();
    // The server's week holds a Wednesday whatever day the test runs on.
    const now = new Date();
    const wednesday = new Date(now.getTime() + ((3 - now.getUTCDay() + 7) % 7) * 86_400_000);
    await suite.server.control('POST', '/clock', { dateSkewMs: wednesday.getTime() - Date.now() });
    const day = wednesday.toISOString().slice(0, 10);
    const rota = await gql(
      seed.school.token,
      'mutation ($input: DutyAssignmentInput!) { createDutyAssignment(input: $input) { id } }',
      {
        input: {
          staff: seed.staff[0].id,
          title: 'Gate duty',
          startTime: '07:00',
          endTime: '08:00',
          startDate: day,
          endDate: day,
          weekdays: ['WEDNESDAY'],
          proof: { ...NO_PROOF, postCode: true },
          permissions: ['MANAGE_SECURITY'],
        },
      },
    );
    const rotaId = rota.data.createDutyAssignment.id;
    await suite.server.control('POST', '/edit', {
      store: 'weekly_duties',
      id: rotaId,
      set: { permissions: ['MANAGE_SECURITY', 'LEGACY_KEY'] },
    });
    asAdmin(seed);
    await until(shows('Gate duty'));
    expect(screen.queryByRole('button', { name: 'Post code' })).toBeNull();
    fireEvent.click(screen.getByRole('tab', { name: 'Weekly rota' }));
    await until(shows('Can: Scan ID cards at the gate, Legacy_key'));
    expect(screen.getByRole('button', { name: 'Post code' })).toBeTruthy();
  });

  it('the post-code sheet names the post and tells how to use the code', async () => {
    const html = await postCodeSheet({
      title: 'Gate <A>',
      location: 'Main Gate',
      token: 'SDP1.x.y',
    });
    expect(html).toContain('<h1>Gate &lt;A&gt;</h1>');
    expect(html).toContain('<p>Main Gate</p>');
    expect(html).toContain(`<p>${POST_CODE_LINE}</p>`);
    expect(POST_CODE_LINE).toBe('Scan with the TVH staff app to start and finish this duty.');
    expect(html).toMatch(/<img src="data:image\/png;base64,/);
  });

  it('sign-off: "Dispute" waits for a real note; "It was done" confirms the duty', async () => {
    const seed = await seeded();
    const created = await gql(
      seed.school.token,
      'mutation ($input: CreateStaffDutyInput!) { createStaffDuty(input: $input) { id } }',
      {
        input: {
          staff: seed.staff[0].id,
          title: 'Gate duty',
          date: '2026-05-04',
          supervisor: seed.teachers[0].id,
          proof: { ...NO_PROOF, supervisorSignOff: true },
        },
      },
    );
    const id = created.data.createStaffDuty.id;
    await suite.server.control('POST', '/edit', {
      store: 'staff_duties',
      id,
      set: { status: 'COMPLETED', report: 'All quiet' },
    });
    const world = asAdmin(seed);
    await until(() => !!screen.queryByRole('tab', { name: 'To sign off (1)' }));
    fireEvent.click(screen.getByRole('tab', { name: 'To sign off (1)' }));
    await until(shows('All quiet'));
    const dispute = screen.getByRole('button', { name: 'Dispute' }) as HTMLButtonElement;
    fireEvent.change(screen.getByLabelText('Note (needed to dispute)'), {
      target: { value: '   ' },
    });
    expect(dispute.disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'It was done' }));
    await until(() => world.toasts.some(([, m]) => m === 'Duty confirmed.'));
    await until(shows('Nothing waiting for sign-off'));
  });

  it('My Duties: a refused report keeps the dialog open with the server message', async () => {
    const seed = await seeded();
    await gql(
      seed.school.token,
      'mutation ($input: CreateStaffDutyInput!) { createStaffDuty(input: $input) { id } }',
      {
        input: {
          staff: seed.staff[0].id,
          title: 'Bus run',
          location: 'Car park',
          date: '2026-05-04',
          proof: NO_PROOF,
        },
      },
    );
    const world = mount(seed.staff[0].token, <StaffDuties />, '/non-teaching-staff/duties', (w) =>
      w.store.dispatch(setNonTeachingStaff({ id: seed.staff[0].id })),
    );
    await until(shows('Bus run'));
    expect(shows('Mon 4 May · Car park')()).toBe(true);
    await suite.server.control('POST', '/fail', {
      operation: 'SubmitStaffDutyReport',
      code: 'BAD_USER_INPUT',
      message: 'This duty is no longer open.',
    });
    fireEvent.click(screen.getByRole('button', { name: 'Report' }));
    const dialog = await screen.findByRole('dialog');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Mark Complete' }));
    await until(() => world.toasts.some(([, m]) => m === 'This duty is no longer open.'));
    expect(screen.getByRole('dialog')).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Mark Complete' }));
    await until(() => !screen.queryByRole('dialog'));
    await until(shows('Completed'));
  });
});
