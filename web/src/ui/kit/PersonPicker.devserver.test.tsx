// @vitest-environment jsdom
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, expect, test } from 'vitest';
import { devserverSuite } from '../../../test/support/devserverSuite';
import { FakeTimers, settle } from '../../../test/support/fakeTimers';
import { PersonPicker, type PickedPerson } from './PersonPicker';

const suite = devserverSuite();
afterEach(cleanup);

async function signedIn() {
  const seeded = await suite.server.seed({
    records: {
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
      students: [{ firstName: 'Adaeze', lastName: 'Okafor', studentId: 'STU-0042' }],
    },
  });
  const handle = suite.client(seeded.school.token);
  return handle.client;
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

/** Every text the page adds from now on, so a short-lived one still counts when the answer is quick. */
function textsShownFromNow(): () => string[] {
  const shown: string[] = [];
  const observer = new MutationObserver((changes) => {
    for (const change of changes)
      for (const node of change.addedNodes) if (node.textContent) shown.push(node.textContent);
  });
  observer.observe(document.body, { childList: true, subtree: true });
  return () => {
    observer.disconnect();
    return shown;
  };
}

async function waitForText(text: string) {
  for (let i = 0; i < 200 && !screen.queryByText(text); i++) {
    await act(() => new Promise((r) => setTimeout(r, 25)));
  }
  return screen.getByText(text);
}

test('one character asks nothing; "ad" asks once, 300 ms after the last key', async () => {
  const client = await signedIn();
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
  const shown = textsShownFromNow();
  await act(() => timers.advance(1));
  await waitForText('Ada Obi');
  expect(shown()).toContain('Searching…');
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
  await waitForText('No one found.');
  const sent = await suite.server.requests('SchoolPeople');
  expect(sent.map((r) => r.variables)).toEqual([{ search: 'zzq', kind: 'STAFF' }]);
});
