// @vitest-environment page
// The month grid drawn from the local events: bars across days and weeks, and the overflow.
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, expect, test } from 'vitest';
import { DB } from '@/db';
import { hookWorld, pageDbPerTest } from '@test/support/hookHarness';
import { EventCalendarPage } from './EventCalendarPage';

pageDbPerTest();
afterEach(() => cleanup());

const day = (key: string) => `${key}T00:00:00.000Z`;
const event = (id: string, title: string, start: string, end = start, type = 'OTHER') => ({
  id,
  title,
  description: title,
  type,
  category: 'ACADEMIC',
  startDate: day(start),
  endDate: day(end),
});

async function showMarch2026(events: ReturnType<typeof event>[]) {
  await DB.bulkPut('events', events as never, { queue: false });
  // Nothing here talks to a server: the page only reads the local store.
  const client = new ApolloClient({ cache: new InMemoryCache(), uri: 'http://127.0.0.1:9/' });
  const world = hookWorld({ online: false });
  render(
    <ApolloProvider client={client}>
      {world.wrapAll(
        <MemoryRouter>
          <EventCalendarPage now={() => new Date('2026-03-12T09:00:00Z')} />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  const count = events.length === 1 ? '1 event' : `${events.length} events`;
  await screen.findByText(`${count} this month`);
  return screen.getByRole('grid', { name: 'March 2026' });
}

/** The week rows of the grid (the weekday header row left out), by their Monday's day number. */
function weekStarting(grid: HTMLElement, monday: string) {
  const weeks = within(grid).getAllByRole('row').slice(1);
  const found = weeks.find((w) => within(w).getAllByRole('gridcell')[0].textContent === monday);
  if (!found) throw new Error(`no week starts on the ${monday}`);
  return found;
}

const barsIn = (week: HTMLElement) =>
  Array.from(week.querySelectorAll('button:not([role=gridcell])')) as HTMLElement[];

test('a Saturday to Tuesday event draws Sat–Sun going on, then Mon–Tue carried over', async () => {
  const grid = await showMarch2026([event('camp', 'Camp', '2026-03-07', '2026-03-10')]);

  const first = barsIn(weekStarting(grid, '2'));
  expect(first).toHaveLength(1);
  expect(first[0].getAttribute('aria-label')).toBe('Camp');
  expect(first[0].style.gridColumn).toBe('6 / 8');
  expect(first[0].textContent).toBe('Camp ›');

  const second = barsIn(weekStarting(grid, '9'));
  expect(second).toHaveLength(1);
  expect(second[0].style.gridColumn).toBe('1 / 3');
  expect(second[0].textContent).toBe('‹ Camp');

  // Every other week of the month is empty.
  for (const monday of ['23', '30']) expect(barsIn(weekStarting(grid, monday))).toEqual([]);
});

test('five one-day events on a Wednesday draw three bars and "+2 more" on that day only', async () => {
  const titles = ['Assembly', 'Choir', 'Debate', 'Drama', 'Excursion'];
  const grid = await showMarch2026(titles.map((title, i) => event(`w${i}`, title, '2026-03-18')));
  const week = weekStarting(grid, '16');
  const bars = barsIn(week);
  expect(bars).toHaveLength(3);
  for (const bar of bars) expect(bar.style.gridColumn).toBe('3 / 4');
  expect(new Set(bars.map((b) => b.style.gridRow))).toEqual(new Set(['2', '3', '4']));

  const cells = within(week).getAllByRole('gridcell');
  expect(within(cells[2]).getByText('+2 more')).toBeTruthy();
  for (const [i, cell] of cells.entries())
    if (i !== 2) expect(within(cell).queryByText(/more$/)).toBeNull();

  // The day's own list names all five.
  fireEvent.click(cells[2]);
  const list = screen.getByRole('dialog');
  for (const title of titles) expect(within(list).getByText(title)).toBeTruthy();
});

test('a bar across a day with a hidden event still counts the hidden one on that day', async () => {
  const grid = await showMarch2026([
    event('long', 'Exams week', '2026-03-16', '2026-03-20'),
    event('a', 'Assembly', '2026-03-18'),
    event('b', 'Choir', '2026-03-18'),
    event('c', 'Debate', '2026-03-18'),
  ]);
  const week = weekStarting(grid, '16');
  const bars = barsIn(week);
  // The longest bar takes the first lane; two of the three one-day events fit under it.
  expect(bars).toHaveLength(3);
  expect(bars[0].getAttribute('aria-label')).toBe('Exams week');
  expect(bars[0].style.gridColumn).toBe('1 / 6');
  for (const bar of bars.slice(1)) {
    expect(['Assembly', 'Choir', 'Debate']).toContain(bar.getAttribute('aria-label'));
    expect(bar.style.gridColumn).toBe('3 / 4');
  }
  const cells = within(week).getAllByRole('gridcell');
  expect(within(cells[2]).getByText('+1 more')).toBeTruthy();
  expect(cells.filter((c) => /more$/.test(c.textContent ?? ''))).toHaveLength(1);
});
