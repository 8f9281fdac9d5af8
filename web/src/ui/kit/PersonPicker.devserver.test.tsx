// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, expect, test } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { FakeTimers, settle } from '@test/support/fakeTimers';
import { PersonPicker, type PickedPerson } from './PersonPicker';

const suite = devserverSuite();
afterEach(cleanup);

async function signedIn(fetch?: typeof globalThis.fetch) {
  const seeded = await suite.server.seed({
    records: {
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
      students: [{ firstName: 'Adaeze', lastName: 'Okafor', studentId: 'STU-0042' }],
    },
  });
  const handle = suite.client(seeded.school.token, { fetch });
  return handle.client;
}

/**
 * A fetch that sends each request to the server at once but hands its answer to the page only
 * when the test opens the gate: while the answer waits, the page's in-between state stays on
 * the screen to be read, however quick the server is.
 */
function gatedFetch() {
  let open: () => void = () => {};
  const opened = new Promise<void>((resolve) => (open = resolve));
  let sent: () => void = () => {};
  const requested = new Promise<void>((resolve) => (sent = resolve));
  const fetch: typeof globalThis.fetch = async (input, init) => {
    const answer = globalThis.fetch(input, init);
    sent();
    await opened;
    return answer;
  };
  return { fetch, requested, open };
}

function Picker({ timers, kind }: { timers: FakeTimers; kind?: string }) {
  const [person, setPerson] = useState<PickedPerson | null>(null);
  return <PersonPicker kind={kind} value={person} onChange={setPerson} timers={timers} />;
}

async function type(text: string) {
  await act(async () => {
    fireEvent.change(screen.getByPlaceholderText('Type a name or student ID'), {
      target: { value: text },
    });
  });
}

test('one character asks nothing; "ad" asks once, 300 ms after the last key', async () => {
  const gate = gatedFetch();
  const client = await signedIn(gate.fetch);
  const timers = new FakeTimers();
  render(
    <ApolloProvider client={client}>
      <Picker timers={timers} />
    </ApolloProvider>,
  );
  await type('a');
  await act(() => timers.advance(1_000));
  await type('ad');
  await act(() => timers.advance(299));
  await settle();
  expect(await suite.server.requests('SchoolPeople')).toHaveLength(0);
  await act(() => timers.advance(1));
  await act(() => gate.requested);
  expect(screen.getByText('Searching…')).toBeTruthy();
  expect(screen.queryByText('Ada Obi')).toBeNull();
  gate.open();
  await screen.findByText('Ada Obi');
  expect(screen.queryByText('Searching…')).toBeNull();
  const sent = await suite.server.requests('SchoolPeople');
  expect(sent).toHaveLength(1);
  expect(sent[0].variables).toEqual({ search: 'ad', kind: null });
  expect(screen.getByText('Staff · Teacher')).toBeTruthy();
  expect(screen.getByText('Student · STU-0042')).toBeTruthy();

  fireEvent.click(screen.getByRole('button', { name: /Adaeze Okafor/ }));
  expect(screen.getByText('Adaeze Okafor').tagName).toBe('STRONG');
  expect(screen.getByText('STU-0042')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Change' }));
  expect(screen.getByPlaceholderText('Type a name or student ID')).toBeTruthy();
});

test('keys typed within 300 ms of each other send one query; none found says so', async () => {
  const client = await signedIn();
  const timers = new FakeTimers();
  render(
    <ApolloProvider client={client}>
      <Picker timers={timers} kind="STAFF" />
    </ApolloProvider>,
  );
  await type('zz');
  await act(() => timers.advance(200));
  await type('zzq');
  await act(() => timers.advance(300));
  await screen.findByText('No one found.');
  const sent = await suite.server.requests('SchoolPeople');
  expect(sent.map((r) => r.variables)).toEqual([{ search: 'zzq', kind: 'STAFF' }]);
});
