// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test } from 'vitest';
import { DB } from '@/db';
import { createGraphQLClient, type GraphQLClientHandle } from '@/sync/graphqlClient';
import { CREATE_SESSION, GET_SESSIONS, SESSION_UPDATE, TERM_UPDATE } from '../api/sessionDocuments';
import { serverSettingsFrom } from '@/sync/serverSettings';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { setSchool } from '@/ui/store/schoolSlice';
import { storeHarness, type StoreHarness } from '@test/support/appStore';
import { Devserver, type Seeded } from '@test/support/devserverProcess';
import { MemoryStorage } from '@test/support/memoryStorage';
import { openPageDb } from '@test/support/hookHarness';
import type { SqlBridge } from '@test/sqlbridge';
import { SessionsPage } from './SessionsPage';

let server: Devserver;
let bridge: SqlBridge;
let handle: GraphQLClientHandle | null = null;
let seeded: Seeded;

const SYSTEM = {
  system: 'Nigerian System',
  terms: ['First Term', 'Second Term', 'Third Term'],
  cass: ['First CA', 'Exam'],
  cassPercentages: [40, 60],
  categories: [{ name: 'Primary', classes: ['Primary 1'] }],
  classes: ['Primary 1'],
};

beforeAll(async () => {
  [server, bridge] = await Promise.all([Devserver.shared(), openPageDb()]);
}, 60_000);
afterAll(async () => {
  await bridge?.stop();
});

/** A client signed in as the seeded school, at the devserver or at a closed port. */
function clientAt(origin: string): GraphQLClientHandle {
  const session = new MemoryStorage();
  session.setItem('token', seeded.school.token);
  return createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: origin }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
}

beforeEach(async () => {
  await server.reset();
  seeded = await server.seed();
  handle = clientAt(server.url);
  // Each test starts from an empty copy on this computer.
  await DB._getDb()!.execute('DELETE FROM sessions');
  await DB._getDb()!.execute('DELETE FROM terms');
  // The signed-in school's own record, as signing in leaves it on this computer.
  await DB._getDb()!.execute('DELETE FROM schools');
  await DB.put(
    'school',
    { id: seeded.school.id, name: 'Hill Top School', email: 'head@hill.test' },
    { queue: false },
  );
});
afterEach(async () => {
  cleanup();
  await handle?.dispose();
  handle = null;
});

async function serverSession(year: number, extra: Record<string, unknown> = {}) {
  const answer = await handle!.client.mutate({
    mutation: CREATE_SESSION,
    variables: { input: { year, description: `${year} session`, system: SYSTEM } },
  });
  const id = (answer.data as { createSession: { id: string } }).createSession.id;
  if (Object.keys(extra).length) {
    await handle!.client.mutate({
      mutation: SESSION_UPDATE,
      variables: { input: { id, ...extra } },
    });
  }
  return id;
}

let setOnline: ((online: boolean) => void) | null = null;

function Online({ initial, children }: { initial: boolean; children: JSX.Element }) {
  const [online, flip] = useState(initial);
  setOnline = flip;
  return <OnlineFlagProvider online={online}>{children}</OnlineFlagProvider>;
}

function mount({ online = true }: { online?: boolean } = {}): StoreHarness {
  const h = storeHarness();
  h.store.dispatch(setSchool({ id: seeded.school.id, name: 'Hill Top School' }));
  render(
    <ApolloProvider client={handle!.client}>
      {h.wrap(
        <Online initial={online}>
          <SessionsPage />
        </Online>,
      )}
    </ApolloProvider>,
  );
  return h;
}

/** Takes the page's client away from the server, as a computer that lost its connection. */
async function goOffline() {
  await handle?.dispose();
  handle = clientAt('http://127.0.0.1:9');
}

/** The sessions on this computer, as the side card reads them. */
async function localSessions() {
  return (await DB.getAll('sessions_with_terms', 'year DESC')) as Array<{
    id: string;
    schoolId: string | null;
    year: number;
    isActive: number;
    terms: Array<{ id: string; name: string }>;
  }>;
}

/** The session this computer's copy of the school names. */
async function localSchoolSessionId() {
  const rows = (await DB._getDb()!.select('SELECT session_id FROM schools WHERE id = ?', [
    seeded.school.id,
  ])) as Array<{ session_id: string | null }>;
  return rows[0]?.session_id ?? null;
}

const messages = (h: StoreHarness) => h.toasts.map(([, m]) => m);
const lastMessage = (h: StoreHarness) => h.toasts.at(-1)?.[1];

async function card(label: string) {
  return screen.findByRole('article', { name: label });
}

async function confirm() {
  const ask = await screen.findByRole('alertdialog');
  expect(ask.textContent).toContain("This action can't be reversed");
  await act(async () => {
    fireEvent.click(within(ask).getByRole('button', { name: 'Delete' }));
  });
}

function setComponents(term: HTMLElement, values: Array<[string, string]>) {
  const names = within(term).queryAllByLabelText('Component name');
  for (let i = names.length; i < values.length; i++) {
    fireEvent.click(within(term).getByRole('button', { name: '+ Add CASS Component' }));
  }
  while (within(term).queryAllByLabelText('Component name').length > values.length) {
    fireEvent.click(within(term).getAllByRole('button', { name: 'Remove component' })[0]);
  }
  values.forEach(([name, percentage], i) => {
    fireEvent.change(within(term).getAllByLabelText('Component name')[i], {
      target: { value: name },
    });
    fireEvent.change(within(term).getAllByLabelText('Percentage')[i], {
      target: { value: percentage },
    });
  });
}

async function saveTerm(term: HTMLElement) {
  await act(async () => {
    fireEvent.click(within(term).getByRole('button', { name: 'Save Term' }));
  });
}

test('loads the sessions once, searches them, and counts them', async () => {
  await serverSession(2025);
  await serverSession(2024);
  const h = mount();
  // Until the list is read the count is not known: never "0 sessions".
  expect(screen.queryByText('0 sessions')).toBeNull();
  const first = await card('2025/2026');
  expect(within(first).getByText('Active')).toBeTruthy();
  expect(within(first).getByText('3 terms')).toBeTruthy();
  expect(within(await card('2024/2025')).getByText('Inactive')).toBeTruthy();
  expect(screen.getByText('2 sessions')).toBeTruthy();
  fireEvent.change(screen.getByLabelText('Search sessions'), { target: { value: '2024' } });
  expect(screen.getByText('1 session')).toBeTruthy();
  expect(screen.queryByRole('article', { name: '2025/2026' })).toBeNull();
  fireEvent.change(screen.getByLabelText('Search sessions'), { target: { value: 'nothing' } });
  expect(screen.getByText('No sessions found')).toBeTruthy();
  expect(await server.requests('GetSessions')).toHaveLength(1);
  expect(h.store.getState().school.sessions).toHaveLength(2);
});

test('three terms offer no "+ Add Term"; after deleting "Second Term" the next added is "Second Term"', async () => {
  await serverSession(2025);
  const h = mount();
  const session = await card('2025/2026');
  expect(within(session).queryByRole('button', { name: '+ Add Term' })).toBeNull();
  const second = within(session).getByRole('article', { name: 'Second Term' });
  fireEvent.click(within(second).getByRole('button', { name: 'Delete Term' }));
  await confirm();
  await waitFor(() => expect(lastMessage(h)).toBe('Term deleted'));
  expect(within(session).queryByRole('article', { name: 'Second Term' })).toBeNull();
  fireEvent.click(within(session).getByRole('button', { name: '+ Add Term' }));
  const added = within(session).getAllByRole('article').at(-1)!;
  expect(added.getAttribute('aria-label')).toBe('Second Term');
  expect(within(added).getByTitle('Unsaved changes')).toBeTruthy();
  expect(within(session).queryByRole('button', { name: '+ Add Term' })).toBeNull();
  const stored = h.store.getState().school.sessions[0] as { terms: unknown[] };
  expect(stored.terms).toHaveLength(2);
});

test('a term is checked before it is sent, components totalling 100 within a hundredth', async () => {
  await serverSession(2025);
  const h = mount();
  const session = await card('2025/2026');
  fireEvent.click(
    within(within(session).getByRole('article', { name: 'Third Term' })).getByRole('button', {
      name: 'Delete Term',
    }),
  );
  await confirm();
  await waitFor(() => expect(lastMessage(h)).toBe('Term deleted'));
  fireEvent.click(within(session).getByRole('button', { name: '+ Add Term' }));
  const term = within(session).getByRole('article', { name: 'Third Term' });
  fireEvent.change(within(term).getByLabelText('Start Date'), { target: { value: '2026-04-20' } });
  fireEvent.change(within(term).getByLabelText('End Date'), { target: { value: '2026-04-20' } });

  await saveTerm(term);
  expect(lastMessage(h)).toBe('At least one cass component must be added.');

  const cases: Array<[Array<[string, string]>, string]> = [
    [
      [
        ['CA', '40'],
        ['Exam', '59'],
      ],
      'Total percentage for all cass components must equal 100%.',
    ],
    [
      [
        ['CA', '0'],
        ['Exam', '100'],
      ],
      'All cass must have a name and percentage.',
    ],
  ];
  for (const [values, message] of cases) {
    setComponents(term, values);
    await saveTerm(term);
    expect(lastMessage(h)).toBe(message);
    expect(!!within(term).queryByText(/Must equal 100%/)).toBe(message.startsWith('Total'));
  }

  fireEvent.click(within(term).getByRole('button', { name: '+ Add Holiday' }));
  fireEvent.change(within(term).getByLabelText('Holiday name'), { target: { value: 'Easter' } });
  fireEvent.change(within(term).getByLabelText('Holiday start'), {
    target: { value: '2026-04-10' },
  });
  fireEvent.change(within(term).getByLabelText('Holiday end'), { target: { value: '2026-04-09' } });
  setComponents(term, [
    ['CA', '40'],
    ['Exam', '60'],
  ]);
  await saveTerm(term);
  expect(lastMessage(h)).toBe('Holiday "Easter" has an end date that is before its start date.');
  fireEvent.change(within(term).getByLabelText('Holiday end'), { target: { value: '2026-04-13' } });

  // Summed in this order the three come to 99.99999999999999.
  setComponents(term, [
    ['CA 1', '33.4'],
    ['CA 2', '33.3'],
    ['Exam', '33.3'],
  ]);
  expect(within(term).queryByText(/Must equal 100%/)).toBeNull();
  await saveTerm(term);
  await waitFor(() => expect(lastMessage(h)).toBe('Term created'));
  const [sent] = await server.requests('CreateTerm');
  expect((sent.variables as { input: Record<string, unknown> }).input).toMatchObject({
    name: 'Third Term',
    start: '2026-04-20',
    end: '2026-04-20',
    cass: [
      { name: 'CA 1', percentage: 33.4, dueDate: null },
      { name: 'CA 2', percentage: 33.3, dueDate: null },
      { name: 'Exam', percentage: 33.3, dueDate: null },
    ],
    holidays: [{ title: 'Easter', startDate: '2026-04-10', endDate: '2026-04-13' }],
  });
  // Saved, the panel is the stored term's own.
  const saved = within(session).getByRole('article', { name: 'Third Term' });
  expect(within(saved).queryByTitle('Unsaved changes')).toBeNull();
  expect(within(saved).getByText('20 Apr – 20 Apr 2026')).toBeTruthy();

  // Edited again: an update of the same term.
  setComponents(saved, [
    ['CA', '40'],
    ['Exam', '60'],
  ]);
  expect(within(saved).getByTitle('Unsaved changes')).toBeTruthy();
  await saveTerm(saved);
  await waitFor(() => expect(lastMessage(h)).toBe('Term updated'));
  expect(messages(h).filter((m) => m === 'Term created')).toHaveLength(1);
});

test('activating 2024 while 2025 is active reports the switch back and stores 2025 inactive', async () => {
  const s25 = await serverSession(2025);
  const s24 = await serverSession(2024);
  const h = mount();
  const older = await card('2024/2025');
  fireEvent.click(within(older).getByRole('button', { name: 'Set as Active Session' }));
  expect(within(older).getByText(/unsaved/)).toBeTruthy();
  expect(within(await card('2025/2026')).getByText('Inactive')).toBeTruthy();
  await act(async () => {
    fireEvent.click(within(older).getByRole('button', { name: 'Save Session' }));
  });
  await waitFor(() =>
    expect(lastMessage(h)).toBe(
      'Switched back to the 2024 session. If classes were promoted when 2025 started, that promotion has been undone.',
    ),
  );
  const stored = h.store.getState().school.sessions as Array<{ id: string; isActive: boolean }>;
  expect(stored.find((s) => s.id === s25)?.isActive).toBe(false);
  expect(stored.find((s) => s.id === s24)?.isActive).toBe(true);
  const school = h.store.getState().school.school as { id: string; session: { id: string } };
  expect(school.id).toBe(seeded.school.id);
  expect(school.session.id).toBe(s24);
  // The layout reads the school again from this computer's copy when a sync pass ends, maybe
  // before the change is pulled: that copy must already name the new session.
  expect(await localSchoolSessionId()).toBe(s24);
});

test('a failed session save puts the page back to the stored copy', async () => {
  await serverSession(2025);
  const h = mount();
  const session = await card('2025/2026');
  fireEvent.click(within(session).getByRole('button', { name: 'Term 3' }));
  expect(within(session).getByText(/unsaved/)).toBeTruthy();
  await server.control('POST', '/fail', {
    operation: 'SessionUpdate',
    code: 'BAD_USER_INPUT',
    message: 'Nope',
  });
  await act(async () => {
    fireEvent.click(within(session).getByRole('button', { name: 'Save Session' }));
  });
  await waitFor(() => expect(lastMessage(h)).toBe('Nope'));
  expect(within(session).queryByText(/unsaved/)).toBeNull();
  expect(within(session).getByRole('button', { name: 'Term 1' }).getAttribute('aria-pressed')).toBe(
    'true',
  );
});

test('a new session is created first in the list', async () => {
  await serverSession(2025);
  const h = mount();
  await card('2025/2026');
  fireEvent.click(screen.getByRole('button', { name: '+ New Session' }));
  const dialog = screen.getByRole('dialog', { name: 'New Academic Session' });
  fireEvent.change(within(dialog).getByLabelText('Academic Year (Start Year)'), {
    target: { value: '2026' },
  });
  expect((within(dialog).getByLabelText('Description') as HTMLInputElement).value).toBe(
    '2026/2027 Academic Session',
  );
  await act(async () => {
    fireEvent.click(within(dialog).getByRole('button', { name: 'Create Session' }));
  });
  await waitFor(() => expect(lastMessage(h)).toBe('Session created'));
  expect(screen.queryByRole('dialog')).toBeNull();
  const cards = screen
    .getAllByRole('article')
    .filter((a) => /^\d{4}\/\d{4}$/.test(a.getAttribute('aria-label') ?? ''));
  expect(cards.map((c) => c.getAttribute('aria-label'))).toEqual(['2026/2027', '2025/2026']);
});

test('a new session may take its terms from another education system', async () => {
  const h = mount();
  await screen.findByText('No sessions found');
  fireEvent.click(screen.getByRole('button', { name: '+ New Session' }));
  const dialog = screen.getByRole('dialog', { name: 'New Academic Session' });
  expect(within(dialog).getByText('Not set (current)')).toBeTruthy();
  fireEvent.click(within(dialog).getByRole('button', { name: 'Change' }));
  const chooser = screen.getByRole('dialog', { name: 'Choose an education system' });
  expect(
    within(chooser)
      .getAllByRole('button')
      .map((b) => b.textContent),
  ).toContain('Create yours');
  fireEvent.click(within(chooser).getByRole('button', { name: 'K-12' }));
  expect(screen.queryByRole('dialog', { name: 'Choose an education system' })).toBeNull();
  expect(dialog.textContent).toContain(
    "This session's terms will be generated from K-12 instead — the school's education system will be updated too. Existing classes and subjects are not affected.",
  );
  await act(async () => {
    fireEvent.click(within(dialog).getByRole('button', { name: 'Create Session' }));
  });
  await waitFor(() => expect(lastMessage(h)).toBe('Session created'));
  const created = await card(`${new Date().getFullYear()}/${new Date().getFullYear() + 1}`);
  expect(
    within(created)
      .getAllByRole('article')
      .map((a) => a.getAttribute('aria-label')),
  ).toEqual(['Fall Semester', 'Spring Semester']);
  const school = h.store.getState().school.school as { educationSystem?: { system: string } };
  expect(school.educationSystem?.system).toBe('K-12');
  const local = (await DB.get('school', seeded.school.id)) as {
    educationSystem?: { system: string };
  } | null;
  expect(local?.educationSystem?.system).toBe('K-12');
});

test("the list carries each component's due date, so saving the term keeps it", async () => {
  const id = await serverSession(2025);
  const listed = await handle!.client.query({
    query: GET_SESSIONS,
    variables: { input: {} },
    fetchPolicy: 'network-only',
  });
  const term = (listed.data as { sessions: { items: Array<{ terms: Array<{ id: string }> }> } })
    .sessions.items[0].terms[0];
  await handle!.client.mutate({
    mutation: TERM_UPDATE,
    variables: {
      input: {
        id: term.id,
        session: id,
        name: 'First Term',
        start: '2025-09-08',
        end: '2025-12-19',
        cass: [
          { name: 'CA', percentage: 40, dueDate: '2025-10-03' },
          { name: 'Exam', percentage: 60, dueDate: null },
        ],
        holidays: [],
      },
    },
  });
  const h = mount();
  const panel = within(await card('2025/2026')).getByRole('article', { name: 'First Term' });
  const due = within(panel).getAllByLabelText('Scores due by') as HTMLInputElement[];
  expect(due.map((d) => d.value)).toEqual(['03/10/2025', '']);
  fireEvent.change(within(panel).getAllByLabelText('Component name')[1], {
    target: { value: 'Final Exam' },
  });
  await saveTerm(panel);
  await waitFor(() => expect(lastMessage(h)).toBe('Term updated'));
  const sent = (await server.requests('TermUpdate')).at(-1)!;
  expect((sent.variables as { input: { cass: unknown[] } }).input.cass).toEqual([
    expect.objectContaining({ name: 'CA', dueDate: '2025-10-03' }),
    expect.objectContaining({ name: 'Final Exam', dueDate: null }),
  ]);
});

test("a session made here is kept on this computer, shown from there offline, and the server's list comes back with the connection", async () => {
  let down = false;
  await handle?.dispose();
  const session = new MemoryStorage();
  session.setItem('token', seeded.school.token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    fetch: (input, init) =>
      down ? Promise.reject(new TypeError('Failed to fetch')) : globalThis.fetch(input, init),
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
  const year = new Date().getFullYear();
  const label = `${year}/${year + 1}`;

  const online = mount();
  await screen.findByText('No sessions found');
  fireEvent.click(screen.getByRole('button', { name: '+ New Session' }));
  const dialog = screen.getByRole('dialog', { name: 'New Academic Session' });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Change' }));
  fireEvent.click(
    within(screen.getByRole('dialog', { name: 'Choose an education system' })).getByRole('button', {
      name: 'K-12',
    }),
  );
  await act(async () => {
    fireEvent.click(within(dialog).getByRole('button', { name: 'Create Session' }));
  });
  await waitFor(() => expect(lastMessage(online)).toBe('Session created'));
  await waitFor(async () => expect(await localSessions()).toHaveLength(1), { timeout: 10_000 });
  const [kept] = await localSessions();
  expect(kept).toMatchObject({ year, schoolId: seeded.school.id });
  expect(kept.terms.map((t) => t.name).sort()).toEqual(['Fall Semester', 'Spring Semester']);
  cleanup();

  // Out of reach, a new page shows what this computer keeps, and no raw error.
  down = true;
  const offline = mount({ online: false });
  const shown = await card(label);
  expect(
    within(shown)
      .getAllByRole('article')
      .map((a) => a.getAttribute('aria-label')),
  ).toEqual(['Fall Semester', 'Spring Semester']);
  expect(screen.getByText('1 session')).toBeTruthy();
  expect(offline.toasts.filter(([kind]) => kind === 'error')).toEqual([]);

  // Meanwhile another computer gave the first term a holiday: the server's list replaces this
  // computer's copy as soon as the connection is back.
  const fall = (await DB.getAll('terms')).find((t) => t.name === 'Fall Semester')!;
  await server.control('POST', '/edit', {
    store: 'terms',
    id: fall.id,
    set: {
      holidays: [
        { id: 'h1', title: 'Harvest break', startDate: `${year}-10-20`, endDate: `${year}-10-24` },
      ],
    },
  });
  const asked = (await server.requests('GetSessions')).length;
  down = false;
  act(() => setOnline!(true));
  await waitFor(
    () =>
      expect(
        (screen.queryAllByLabelText('Holiday name') as HTMLInputElement[]).map((i) => i.value),
      ).toEqual(['Harvest break']),
    { timeout: 10_000 },
  );
  expect((await server.requests('GetSessions')).length).toBe(asked + 1);
  // The server's list is then written to this computer's copy, its terms last: the test ends
  // once the holiday's term is written, so the write cannot land in the next test's empty copy.
  await waitFor(
    async () => {
      const terms = (await DB.getAll('terms')) as Array<{ name: string; holidayIds?: unknown[] }>;
      expect(terms.find((t) => t.name === 'Fall Semester')?.holidayIds).toHaveLength(1);
    },
    { timeout: 10_000 },
  );
});

test('offline with nothing kept on this computer, the page says the fetch failed', async () => {
  await goOffline();
  const h = mount({ online: false });
  await screen.findByText('Failed to fetch');
  expect(screen.getByText('0 sessions')).toBeTruthy();
  expect(h.toasts.some(([kind]) => kind === 'error')).toBe(true);
});

test("deleting a term or a session takes it out of this computer's copy too", async () => {
  const s25 = await serverSession(2025);
  const s24 = await serverSession(2024);
  const h = mount();
  const session = await card('2025/2026');
  await waitFor(async () => expect(await localSessions()).toHaveLength(2), { timeout: 10_000 });
  const termsOf = async (id: string) =>
    (await localSessions())
      .find((s) => s.id === id)
      ?.terms.map((t) => t.name)
      .sort();
  expect(await termsOf(s25)).toEqual(['First Term', 'Second Term', 'Third Term']);

  const second = within(session).getByRole('article', { name: 'Second Term' });
  fireEvent.click(within(second).getByRole('button', { name: 'Delete Term' }));
  await confirm();
  await waitFor(() => expect(lastMessage(h)).toBe('Term deleted'));
  expect(await termsOf(s25)).toEqual(['First Term', 'Third Term']);

  fireEvent.click(within(await card('2024/2025')).getByRole('button', { name: 'Delete Session' }));
  await confirm();
  await waitFor(() => expect(lastMessage(h)).toBe('Session deleted'));
  expect((await localSessions()).map((s) => s.id)).toEqual([s25]);
  const left = (await DB.getAll('terms')) as Array<{ sessionId: string }>;
  expect(left.every((t) => t.sessionId === s25)).toBe(true);
  expect(left).toHaveLength(2);
  expect(s24).not.toBe(s25);
});

test('the description\'s "Save" saves it alone on the server, where the page reads it back; a refusal keeps the text', async () => {
  const id = await serverSession(2025);
  const onServer = async () => {
    const answer = await handle!.client.query({
      query: GET_SESSIONS,
      variables: { input: { school: seeded.school.id } },
      fetchPolicy: 'no-cache',
    });
    const items = (answer.data as { sessions: { items: Record<string, unknown>[] } }).sessions
      .items;
    return items.find((s) => s.id === id)!;
  };
  const h = mount();
  const session = await card('2025/2026');
  // An unsaved change of the current term waits for "Save Session".
  fireEvent.click(within(session).getByRole('button', { name: 'Term 2' }));
  fireEvent.click(within(session).getByRole('button', { name: '2025 session' }));
  fireEvent.change(within(session).getByLabelText('Description'), {
    target: { value: 'Our jubilee year' },
  });
  fireEvent.click(within(session).getByRole('button', { name: 'Save' }));
  await waitFor(() => expect(lastMessage(h)).toBe('Session updated'));
  expect(await onServer()).toMatchObject({ description: 'Our jubilee year', currentTerm: 0 });
  expect(within(session).queryByLabelText('Description')).toBeNull();
  expect(within(session).getByRole('button', { name: 'Our jubilee year' })).toBeTruthy();
  expect(within(session).getByText(/unsaved/)).toBeTruthy();

  await server.control('POST', '/fail', {
    operation: 'SessionUpdate',
    code: 'BAD_USER_INPUT',
    message: 'Nope',
  });
  fireEvent.click(within(session).getByRole('button', { name: 'Our jubilee year' }));
  fireEvent.change(within(session).getByLabelText('Description'), {
    target: { value: 'Second thoughts' },
  });
  fireEvent.click(within(session).getByRole('button', { name: 'Save' }));
  await waitFor(() => expect(lastMessage(h)).toBe('Nope'));
  expect((within(session).getByLabelText('Description') as HTMLTextAreaElement).value).toBe(
    'Second thoughts',
  );
  expect((await onServer()).description).toBe('Our jubilee year');
  cleanup();

  // A page opened afresh fetches the list and shows the saved description.
  const reads = (await server.requests('GetSessions')).length;
  mount();
  const again = await card('2025/2026');
  expect(within(again).getByRole('button', { name: 'Our jubilee year' })).toBeTruthy();
  expect(await server.requests('GetSessions')).toHaveLength(reads + 1);
});
