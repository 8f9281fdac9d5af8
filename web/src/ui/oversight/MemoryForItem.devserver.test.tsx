// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { OpsItemDialog } from './OpsItemDialog';
import { powerCutItem } from '@test/support/opsItems';

const suite = devserverSuite();
afterEach(() => cleanup());

const ITEM = '80000000000000000000000a';

const closedItem = powerCutItem(ITEM, {
  dueAt: '2026-02-01T10:00:00.000Z',
  status: 'RESOLVED',
  fixedWhen: 'Power is back.',
  resolvedAt: '2026-02-01T12:00:00.000Z',
  resolvedHow: 'BY_HAND',
  closedByName: 'Admin',
});

async function school(entries: number) {
  const s = await suite.server.seed({});
  await suite.server.control('POST', '/seed', {
    schoolId: s.school.id,
    records: {
      ops_items: [{ id: ITEM, kind: 'POWER_CUT', target: { kind: 'MAINTENANCE', id: null } }],
      memory_entries: Array.from({ length: entries }, (_, i) => ({
        kind: i % 2 ? 'INTERVENTION' : 'PROBLEM',
        title: `Time ${i + 1}`,
        body: '',
        result: i === 1 ? 'Moved to the library' : null,
        visibility: 'ALL_STAFF',
        threadKey: 'power',
        occurredAt: `2026-01-0${i + 1}T09:00:00.000Z`,
        author: { model: 'System', name: null },
        links: i === 0 ? [{ model: 'OpsItem', id: ITEM, label: 'Power cut' }] : [],
      })),
    },
  });
  return s.school.token;
}

const mountDialog = (token: string, online = true) =>
  mountServerPage(
    suite,
    token,
    <OpsItemDialog
      item={closedItem}
      mode="admin"
      onClose={() => undefined}
      onChanged={() => undefined}
    />,
    { online },
  );

describe('School Memory beside a closed item', { timeout: 120_000 }, () => {
  it("hints at five of the thread's entries and opens one in place", async () => {
    const token = await school(8);
    mountDialog(token);
    const hint = await screen.findByRole('complementary', { name: 'This has happened before' });
    const links = within(hint).getAllByRole('button');
    expect(links.map((l) => l.textContent)).toEqual([
      '01 Jan 2026 · Problem: Time 1',
      '02 Jan 2026 · What was tried: Time 2',
      '03 Jan 2026 · Problem: Time 3',
      '04 Jan 2026 · What was tried: Time 4',
      '05 Jan 2026 · Problem: Time 5',
    ]);
    expect(within(hint).getByText('Moved to the library')).toBeTruthy();
    fireEvent.click(links[1]);
    expect(await screen.findByRole('dialog', { name: 'Time 2' })).toBeTruthy();
  });

  it('saves what was learned about the item once, then says so', async () => {
    const token = await school(0);
    const channel = mountDialog(token);
    expect(screen.queryByRole('complementary', { name: 'This has happened before' })).toBeNull();
    fireEvent.click(await screen.findByRole('button', { name: 'Save to School Memory' }));
    const form = await screen.findByRole('dialog', { name: 'Save to School Memory' });
    expect((within(form).getByLabelText('Title') as HTMLInputElement).value).toBe(
      'Power cut in the exam hall',
    );
    expect((within(form).getByLabelText('What kind of entry') as HTMLSelectElement).value).toBe(
      'LESSON_LEARNED',
    );
    expect((within(form).getByLabelText('Who can see it') as HTMLSelectElement).value).toBe(
      'LEADS',
    );
    fireEvent.click(within(form).getByRole('button', { name: 'Save' }));
    await until(() => channel.messages.includes('success: Saved to School Memory'));
    const done = await screen.findByRole('button', { name: 'Saved to School Memory' });
    expect((done as HTMLButtonElement).disabled).toBe(true);
    const [saved] = await suite.server.requests('SaveMemoryEntry');
    expect((saved.variables as { input: object }).input).toMatchObject({
      kind: 'LESSON_LEARNED',
      visibility: 'LEADS',
      about: { model: 'OpsItem', id: ITEM, label: 'Power cut in the exam hall' },
    });
    expect(shows('Saved to School Memory')()).toBe(true);
  });

  it('offline shows neither the hint nor the button', async () => {
    const token = await school(3);
    mountDialog(token, false);
    await until(shows('Power is back.'));
    expect(screen.queryByRole('button', { name: 'Save to School Memory' })).toBeNull();
    expect(await suite.server.requests('MemoryForItem')).toHaveLength(0);
    expect(await suite.server.requests('MyMemoryAccess')).toHaveLength(0);
  });
});
