// @vitest-environment page
import { act, cleanup, render, renderHook, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterAll, afterEach, beforeAll, expect, test } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { storeHarness } from '@test/support/appStore';
import { openPageDb } from '@test/support/hookHarness';
import { setSchool } from '../store/schoolSlice';
import { SessionTermPicker, type SessionTermChoice } from './SessionTermPicker';
import { useSessions } from './useSessions';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
  const filler = Array.from({ length: 100 }, (_v, i) => ({ id: `old${i}`, year: 1900 + i }));
  await DB.bulkPut(
    'sessions',
    [
      { id: 's24', year: 2024, currentTerm: 1, terms: [{ id: 'a1' }, { id: 'a2' }] },
      { id: 's25', year: 2025, currentTerm: 0, terms: [{ id: 'b1' }] },
      { id: 's26', year: 2026, currentTerm: 0, terms: [] },
      ...filler,
    ],
    { queue: false },
  );
  await DB.bulkPut(
    'terms',
    [
      { id: 'a1', name: 'First Term', session: { id: 's24' } },
      { id: 'a2', name: 'Second Term', session: { id: 's24' } },
      { id: 'b1', name: 'First Term', session: { id: 's25' } },
    ],
    { queue: false },
  );
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(cleanup);

test('newest first, at most 100, labelled and with their terms', async () => {
  const h = storeHarness();
  const { result } = renderHook(() => useSessions(), {
    wrapper: ({ children }) => h.wrap(children),
  });
  await waitFor(() => expect(result.current.sessions.length).toBeGreaterThan(0), {
    timeout: 10_000,
  });
  const { sessions } = result.current;
  expect(sessions).toHaveLength(100);
  expect(sessions.slice(0, 3).map((s) => s.label)).toEqual(['2026/2027', '2025/2026', '2024/2025']);
  expect(result.current.termIdsOf('s24')).toEqual(['a1', 'a2']);
  expect(result.current.termsOf('s24').map((t) => t.name)).toEqual(['First Term', 'Second Term']);
  expect(result.current.termIdsOf('missing')).toEqual([]);
  expect(result.current.sessionOfTerm('b1')?.id).toBe('s25');
  expect(result.current.sessionOfTerm('nope')).toBeNull();
  expect(sessions.find((s) => s.id === 's24')?.currentTermId).toBe('a2');
  // No school session yet: the newest one.
  expect(result.current.currentSessionId).toBe('s26');
  act(() => {
    h.store.dispatch(setSchool({ id: 'sch', session: { id: 's24' } }));
  });
  expect(result.current.currentSessionId).toBe('s24');
  act(() => {
    h.store.dispatch(setSchool({ id: 'sch', session: 'gone', sessionId: 'gone' }));
  });
  expect(result.current.currentSessionId).toBe('s26');
});

function Host({ allowAll, required }: { allowAll?: boolean; required?: boolean }) {
  const [choice, setChoice] = useState<SessionTermChoice>({ sessionId: '', termId: '' });
  const data = useSessions();
  return (
    <>
      <SessionTermPicker
        {...choice}
        data={data}
        allowAll={allowAll}
        required={required}
        onChange={setChoice}
        fieldClassName="field"
      />
      <output data-testid="choice">{`${choice.sessionId}|${choice.termId}`}</output>
    </>
  );
}

test('choosing a session picks its current term', async () => {
  const h = storeHarness();
  render(h.wrap(<Host required />));
  const session = await screen.findByLabelText('Session *');
  const term = screen.getByLabelText('Term *') as HTMLSelectElement;
  expect(term.disabled).toBe(true);
  expect(term.options[0].textContent).toBe('Select a session first…');
  await screen.findByRole('option', { name: '2024/2025' }, { timeout: 10_000 });
  expect((session as HTMLSelectElement).options[0].textContent).toBe('Select a session…');
  await userEvent.selectOptions(session, 's24');
  expect(screen.getByTestId('choice').textContent).toBe('s24|a2');
  expect(term.disabled).toBe(false);
  expect([...term.options].map((o) => o.textContent)).toEqual([
    'Select a term…',
    'First Term',
    'Second Term',
  ]);
  await userEvent.selectOptions(term, 'a1');
  expect(screen.getByTestId('choice').textContent).toBe('s24|a1');
});

test('with allowAll a session leaves the term open', async () => {
  const h = storeHarness();
  render(h.wrap(<Host allowAll />));
  const session = (await screen.findByLabelText('Session')) as HTMLSelectElement;
  await screen.findByRole('option', { name: '2024/2025' }, { timeout: 10_000 });
  expect(session.options[0].textContent).toBe('All sessions');
  await userEvent.selectOptions(session, 's24');
  expect(screen.getByTestId('choice').textContent).toBe('s24|');
  const term = screen.getByLabelText('Term') as HTMLSelectElement;
  expect(term.options[0].textContent).toBe('All terms');
});
