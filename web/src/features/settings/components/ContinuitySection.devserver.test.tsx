// @vitest-environment page
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { ContinuitySection } from './ContinuitySection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const GENERATOR = 'The generator key is in the bursary';

async function open(options: { online?: boolean; items?: Record<string, unknown>[] } = {}) {
  const id = ctx.seeded.school.id;
  if (options.items)
    await ctx.server.control('POST', '/seed', {
      schoolId: id,
      records: { continuity_checklist_items: options.items },
    });
  const online = options.online ?? true;
  const world = settingsWorld({
    handle: ctx.client({ offline: !online }),
    school: { id, name: 'Hill Top School', email: 'admin@school.test' },
    online,
  });
  world.show(<ContinuitySection />);
  if (online) await screen.findByText('Add an item', {}, LONG);
  return world;
}

const kindBox = () => screen.getAllByLabelText('Kind of incident')[0] as HTMLSelectElement;

describe('continuity card', { timeout: 60_000 }, () => {
  it('needs a connection', async () => {
    await open({ online: false });
    expect(
      screen.getByText('Connect to the internet to change the continuity checklists.'),
    ).toBeTruthy();
    expect(screen.queryByText('Add an item')).toBeNull();
  });

  it("adds an item after the school's own items of the chosen kind", async () => {
    const world = await open({
      items: [{ kind: 'POWER', phase: 'DURING', label: 'Ring the caretaker', order: 0 }],
    });
    expect(kindBox().value).toBe('INTERNET');
    expect(screen.getByText('No items of your own for this kind yet.')).toBeTruthy();
    fireEvent.change(kindBox(), { target: { value: 'POWER' } });
    expect(
      screen.getByText(/^TVH's items: .*; Check the Sync Centre for changes waiting to send\.$/),
    ).toBeTruthy();
    expect(screen.getByText('Ring the caretaker')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Add an item' }));
    const dialog = screen.getByRole('dialog');
    expect(within(dialog).getByRole('textbox', { name: /^Order/ })).toHaveProperty('value', '1');
    const save = within(dialog).getByRole('button', { name: 'Save' }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    fireEvent.change(within(dialog).getByLabelText('Item'), { target: { value: GENERATOR } });
    fireEvent.change(within(dialog).getByLabelText('When'), { target: { value: 'RECOVERY' } });
    fireEvent.click(save);
    expect(await screen.findByText(GENERATOR, {}, LONG)).toBeTruthy();
    expect(world.toasts).toContainEqual(['success', 'Saved']);
    const [sent] = await ctx.server.requests('SaveContinuityChecklistItem');
    expect(sent.variables).toEqual({
      input: { id: null, kind: 'POWER', phase: 'RECOVERY', label: GENERATOR, order: 1 },
    });
    expect(screen.getByText(GENERATOR).closest('tr')?.textContent).toContain('Recovery');
  });

  it('removes an item after asking', async () => {
    const world = await open({
      items: [{ kind: 'INTERNET', phase: 'DURING', label: 'Use the phone hotspot', order: 0 }],
    });
    fireEvent.click(screen.getByRole('button', { name: 'Remove Use the phone hotspot' }));
    const ask = await screen.findByRole('alertdialog');
    expect(ask.getAttribute('aria-label')).toBe(
      'Remove "Use the phone hotspot"? Incidents already started keep it.',
    );
    fireEvent.click(within(ask).getByRole('button', { name: 'Remove' }));
    await waitFor(
      () => expect(screen.getByText('No items of your own for this kind yet.')).toBeTruthy(),
      LONG,
    );
    expect(world.toasts).toContainEqual(['success', 'Removed']);
  });
});
