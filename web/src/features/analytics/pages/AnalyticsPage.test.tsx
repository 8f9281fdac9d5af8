// @vitest-environment page
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store';
import { FakeTimers, settle } from '@test/support/fakeTimers';
import { hookWorld, pageDbPerTest, type HookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import type { AnalyticsContext, AnalyticsSection } from '../engine';
import type { AnalyticsSectionEntry } from '../sections';
import { AnalyticsPage } from './AnalyticsPage';

pageDbPerTest();
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const SERVER_ONLY = 'Needs a connection. These numbers are kept on the server only.';

/** Stand-in loads that record every context they are given and answer when the test says. */
function recordedSections(keys = ['people', 'discipline', 'finance']) {
  const calls: Array<{
    key: string;
    context: AnalyticsContext;
    answer: (v: string | Error) => void;
  }> = [];
  const contexts: AnalyticsContext[] = [];
  const sections: AnalyticsSectionEntry[] = keys.map((key) => ({
    key: key as AnalyticsSectionEntry['key'],
    title: `Title ${key}`,
    load: (context) =>
      new Promise<AnalyticsSection>((resolve, reject) => {
        if (key === keys[0]) contexts.push(context);
        calls.push({
          key,
          context,
          answer: (value: string | Error) =>
            value instanceof Error
              ? reject(value)
              : resolve({
                  key,
                  title: `Title ${key}`,
                  tiles: [{ label: `Count ${key}`, value }],
                  bests: [],
                  charts: [],
                  details: {},
                }),
        });
      }),
  }));
  /** The context of every run, in order. */
  const runs = () => contexts;
  const answerAll = (value: string | Error) => {
    for (const c of calls.splice(0)) c.answer(value);
  };
  return { sections, calls, runs, answerAll };
}

function mount(
  sections: AnalyticsSectionEntry[],
  { online = false, school = { id: 'sch1', name: 'Hill Top' } as Record<string, unknown> } = {},
) {
  const world: HookWorld = hookWorld({ online });
  world.store.dispatch(setSchool(school));
  const timers = new FakeTimers();
  const apollo = new ApolloClient({ cache: new InMemoryCache(), uri: 'http://unused.invalid' });
  render(
    <ApolloProvider client={apollo}>
      {world.wrapAll(
        <MemoryRouter>
          <AnalyticsPage timers={timers} sections={sections} />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return { world, timers };
}

const OFFLINE = " You're offline: the server-only sections are hidden.";
const subtitle = () =>
  screen.getByText((text) => text.startsWith('Everything in the school in one place.')).textContent;
const select = (label: string) => screen.getByLabelText(label) as HTMLSelectElement;
const advance = (timers: FakeTimers, ms: number) => act(() => timers.advance(ms));

async function putSession(id: string, year: number, currentTerm: number, terms: string[]) {
  await DB.put('sessions', { id, schoolId: 'sch1', year, currentTerm } as never, { queue: false });
  for (const [i, name] of terms.entries())
    await DB.put(
      'terms',
      { id: `${id}-t${i}`, name, sessionId: id, start: `${year}-0${i + 1}-01` } as never,
      { queue: false },
    );
}

const syncOf = (store: string, pushed: number, pulled: number) => ({
  store,
  pushed,
  pulled,
  pages: 1,
  wentOffline: false,
  skipped: 0,
});

describe('the analytics page filter and runs', { timeout: 60_000 }, () => {
  it('starts with every session after 1,500 ms when none is here, and preselects once sessions arrive', async () => {
    const rec = recordedSections();
    const { world, timers } = mount(rec.sections);
    await advance(timers, 1499);
    expect(rec.runs()).toHaveLength(0);
    await advance(timers, 1);
    await until(() => rec.runs().length === 1);
    expect(rec.runs()[0]).toMatchObject({ schoolId: 'sch1', sessionId: null, termId: null });
    expect(subtitle()).toBe(`Everything in the school in one place. All sessions.${OFFLINE}`);
    expect(select('Term').disabled).toBe(true);

    await putSession('ses1', 2025, 1, ['First Term', 'Second Term', 'Third Term']);
    await act(() => world.emit('syncSuccess', syncOf('sessions', 0, 1)));
    await until(() => rec.runs().length === 2);
    expect(rec.runs()[1]).toMatchObject({ sessionId: 'ses1', termId: 'ses1-t1' });
    expect(subtitle()).toBe(
      `Everything in the school in one place. 2025/2026 · Second Term.${OFFLINE}`,
    );
    expect(select('Term').disabled).toBe(false);

    // A later arrival of sessions does not choose again.
    fireEvent.change(select('Term'), { target: { value: 'ses1-t2' } });
    await until(() => rec.runs().length === 3);
    await putSession('ses2', 2026, 0, ['First Term']);
    await act(() => world.emit('syncSuccess', syncOf('sessions', 0, 1)));
    await until(() => select('Session').options.length === 3);
    expect(select('Session').value).toBe('ses1');
    expect(select('Term').value).toBe('ses1-t2');
  });

  it("chooses the school's current session and its current term; All sessions clears both", async () => {
    await putSession('old', 2024, 0, ['First Term', 'Second Term']);
    await putSession('cur', 2025, 2, ['First Term', 'Second Term', 'Third Term']);
    await putSession('new', 2026, 5, ['First Term']);
    const rec = recordedSections(['people']);
    mount(rec.sections, { school: { id: 'sch1', name: 'Hill Top', sessionId: 'cur' } });
    await until(() => rec.runs().length === 1);
    expect(rec.runs()[0]).toMatchObject({ sessionId: 'cur', termId: 'cur-t2' });
    expect([...select('Session').options].map((o) => o.text)).toEqual([
      'All sessions',
      '2026/2027',
      '2025/2026',
      '2024/2025',
    ]);

    // A current-term index past the list falls back to the first term.
    fireEvent.change(select('Session'), { target: { value: 'new' } });
    await until(() => rec.runs().length === 2);
    expect(rec.runs()[1]).toMatchObject({ sessionId: 'new', termId: 'new-t0' });

    fireEvent.change(select('Session'), { target: { value: 'old' } });
    await until(() => rec.runs().length === 3);
    expect(rec.runs()[2]).toMatchObject({ sessionId: 'old', termId: 'old-t0' });
    fireEvent.change(select('Term'), { target: { value: '' } });
    await until(() => rec.runs().length === 4);
    expect(rec.runs()[3]).toMatchObject({ sessionId: 'old', termId: null });
    expect(subtitle()).toBe(
      `Everything in the school in one place. 2024/2025 · All terms.${OFFLINE}`,
    );

    fireEvent.change(select('Session'), { target: { value: '' } });
    await until(() => rec.runs().length === 5);
    expect(rec.runs()[4]).toMatchObject({ sessionId: null, termId: null });
    expect(select('Term').disabled).toBe(true);
    expect(select('Term').value).toBe('');
  });

  it('runs once 1,500 ms after the last sync that moved records, and never for one that did not', async () => {
    const rec = recordedSections(['people']);
    const { world, timers } = mount(rec.sections);
    await advance(timers, 1500);
    await until(() => rec.runs().length === 1);
    rec.answerAll('1');
    await screen.findByText('Count people');

    await act(() => world.emit('syncSuccess', syncOf('students', 0, 0)));
    await advance(timers, 5000);
    expect(rec.runs()).toHaveLength(1);

    await act(() => world.emit('syncSuccess', syncOf('students', 2, 0)));
    await advance(timers, 700);
    await act(() => world.emit('syncSuccess', syncOf('bills', 0, 3)));
    await advance(timers, 1499);
    expect(rec.runs()).toHaveLength(1);
    await advance(timers, 1);
    await until(() => rec.runs().length === 2);
    await advance(timers, 5000);
    await settle();
    expect(rec.runs()).toHaveLength(2);
  });

  it('keeps the figures of the latest run when an older one finishes last', async () => {
    await putSession('ses1', 2025, 0, ['First Term', 'Second Term']);
    const rec = recordedSections(['people']);
    mount(rec.sections);
    await until(() => rec.calls.length === 1);
    const first = rec.calls.splice(0)[0];
    fireEvent.change(select('Term'), { target: { value: 'ses1-t1' } });
    await until(() => rec.calls.length === 1);
    const second = rec.calls.splice(0)[0];
    expect(second.context.termId).toBe('ses1-t1');

    await act(async () => second.answer('222'));
    await screen.findByText('222');
    // The refresh button is free again: the latest run has finished.
    await until(
      () => !(screen.getByText('Refresh').closest('button') as HTMLButtonElement).disabled,
    );
    await act(async () => first.answer('111'));
    await settle();
    expect(screen.queryByText('111')).toBeNull();
    expect(screen.getByText('222')).toBeTruthy();
  });

  it('shows a failing section under its own card, the others with their figures, and the offline texts', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const rec = recordedSections();
    const { timers } = mount(rec.sections);
    await advance(timers, 1500);
    await until(() => rec.calls.length === 3);
    for (const c of rec.calls.splice(0))
      c.answer(c.key === 'discipline' ? new Error('no such table') : '7');
    await screen.findByText("Couldn't load this section: no such table");
    expect(screen.getByText('Count people')).toBeTruthy();
    expect(screen.getByText('Count finance')).toBeTruthy();
    expect(error).toHaveBeenCalledWith('[Analytics] discipline failed:', expect.any(Error));

    expect(screen.getAllByText(SERVER_ONLY)).toHaveLength(5);
    expect(subtitle()).toBe(`Everything in the school in one place. All sessions.${OFFLINE}`);
  });
});
