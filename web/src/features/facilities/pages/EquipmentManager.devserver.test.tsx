// @vitest-environment page
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, expect, onTestFinished, test, vi } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store';
import { hookWorld, pageDbPerTest } from '@test/support/hookHarness';
import { EquipmentManager } from './EquipmentManager';

vi.setConfig({ testTimeout: 40_000 });
afterEach(cleanup);

pageDbPerTest();

/** Every statement the list sends to the database, in order. */
function watchReads() {
  const handle = DB._getDb()!;
  const select = handle.select.bind(handle);
  const reads: unknown[][] = [];
  vi.spyOn(handle, 'select').mockImplementation(((sql: string, params?: unknown[]) => {
    if (/FROM equipment\b/.test(sql) && /LIMIT \? OFFSET \?/.test(sql)) reads.push(params ?? []);
    return select(sql, params);
  }) as typeof handle.select);
  return reads;
}

function mount(online = true) {
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: 's1' }));
  render(
    world.wrapAll(
      <MemoryRouter>
        <EquipmentManager />
      </MemoryRouter>,
    ),
  );
  return world;
}

const items = (n: number) =>
  Array.from({ length: n }, (_, i) => ({
    id: `eq${String(i).padStart(2, '0')}`,
    school: 's1',
    name: `Item ${i}`,
    quantity: i + 1,
    updatedAt: new Date(Date.UTC(2025, 0, 1, 0, i)).toISOString(),
  }));

const cards = () => within(screen.getByRole('list', { name: 'Equipment' })).getAllByRole('button');

type Seen = (entries: Array<{ isIntersecting: boolean }>) => void;

test.each([
  [15, [[16, 0]], false, 15],
  [
    16,
    [
      [16, 0],
      [16, 15],
    ],
    true,
    16,
  ],
])(
  '%i items are read a page of 15 with one row to spare',
  async (count, expectedReads, markerWatched, shown) => {
    await DB.bulkPut('equipment', items(count) as never, { queue: false });
    const reads = watchReads();
    // The observers that watch the marker now: one starts only after the first page is drawn.
    const watching = new Set<Seen>();
    vi.stubGlobal(
      'IntersectionObserver',
      class {
        constructor(private readonly seen: Seen) {}
        observe() {
          watching.add(this.seen);
        }
        disconnect() {
          watching.delete(this.seen);
        }
        unobserve() {
          watching.delete(this.seen);
        }
      },
    );
    mount();
    await waitFor(() => expect(cards()).toHaveLength(15));
    // Newest first.
    expect(cards()[0].textContent).toContain(`Item ${count - 1}`);
    // The marker is watched only when the look-ahead row said there is more; it comes into view.
    await waitFor(() => expect(watching.size).toBe(markerWatched ? 1 : 0));
    for (const seen of watching) seen([{ isIntersecting: true }]);
    await waitFor(() => expect(cards()).toHaveLength(shown));
    expect(reads).toEqual(expectedReads);
    vi.unstubAllGlobals();
  },
);

test('an item out of stock says so and a removed item is not listed', async () => {
  await DB.bulkPut(
    'equipment',
    [
      { id: 'e1', school: 's1', name: 'Projector', quantity: 0, type: 'Electronics', isGrouped: 1 },
      { id: 'e2', school: 's1', name: 'Microscope', quantity: 4 },
      { id: 'e3', school: 's1', name: 'Old Kettle', quantity: 1 },
    ] as never,
    { queue: false },
  );
  // Removed on the server: the row is kept here, marked deleted.
  await DB._getDb()!.execute("UPDATE equipment SET _deleted = 1 WHERE id = 'e3'");
  const kept = await DB._getDb()!.select('SELECT _deleted FROM equipment WHERE id = ?', ['e3']);
  expect(kept).toEqual([{ _deleted: 1 }]);
  mount();
  await waitFor(() => expect(cards()).toHaveLength(2));
  const projector = screen.getByRole('button', { name: /Projector/ });
  expect(projector.textContent).toContain('Out of stock');
  expect(projector.textContent).toContain('Grouped');
  expect(screen.getByRole('button', { name: /Microscope/ }).textContent).toContain('Qty: 4');
  expect(screen.queryByText('Old Kettle')).toBeNull();
  expect(screen.getByText('2 items')).toBeTruthy();
});

test('the dialog writes the item here and queues it, putting it first as pending', async () => {
  await DB.bulkPut('equipment', items(2) as never, { queue: false });
  mount();
  await waitFor(() => expect(cards()).toHaveLength(2));
  fireEvent.click(screen.getByRole('button', { name: '+ New Equipment' }));
  const dialog = await screen.findByRole('dialog', { name: 'New Equipment' });
  fireEvent.change(within(dialog).getByPlaceholderText('e.g. Projector'), {
    target: { value: ' Microscope ' },
  });
  fireEvent.change(within(dialog).getByLabelText('Quantity'), { target: { value: '0' } });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Create Equipment' }));
  await waitFor(() => expect(cards()).toHaveLength(3));
  expect(cards()[0].textContent).toContain('Microscope');
  expect(cards()[0].textContent).toContain('Pending sync');
  expect(cards()[0].textContent).toContain('Out of stock');
  const rows = await DB._getDb()!.select<Record<string, unknown>>(
    "SELECT id, school_id, quantity, is_dirty FROM equipment WHERE name = 'Microscope'",
  );
  expect(rows).toEqual([expect.objectContaining({ school_id: 's1', quantity: 0, is_dirty: 1 })]);
  const queued = await DB._getDb()!.select<Record<string, unknown>>(
    'SELECT store_name, record_id FROM sync_log',
  );
  expect(queued).toEqual([{ store_name: 'equipment', record_id: rows[0].id }]);
});

// The browser's own flag is set against the application's, so only the application's can win.
test.each([
  ['online', true, null],
  ['offline', false, '● Offline'],
])("%s, the page says so by the application's one online flag", async (_s, online, badge) => {
  const browserFlag = vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(!online);
  onTestFinished(() => browserFlag.mockRestore());
  mount(online);
  await screen.findByText('No equipment found');
  expect(screen.queryByText('● Offline')?.textContent ?? null).toBe(badge);
});
