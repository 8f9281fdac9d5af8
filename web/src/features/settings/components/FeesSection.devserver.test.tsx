// @vitest-environment page
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { DB } from '@/db';
import { useAppSelector } from '@/ui/store/hooks';
import { FeesSection } from './FeesSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const FEE_TYPES = [
  { name: 'Tuition', isVisible: true, order: 0 },
  { name: 'Lab', isVisible: true, order: 1 },
  { name: 'Uniform', isVisible: true, order: 2 },
];
const AMOUNTS = { termly: { Tuition: 900, Lab: 500, Uniform: 300 }, annual: { Lab: 1500 } };

const keptFeeTypes = async () =>
  ((await DB.get('school', ctx.seeded.school.id)) as { feeTypes?: unknown[] } | null)?.feeTypes;

/** The card as the settings page shows it: over the school record in the application store. */
function Fees() {
  const school = useAppSelector((s) => s.school.school);
  return <FeesSection school={school} />;
}

async function open() {
  const id = ctx.seeded.school.id;
  const set = { feeTypes: FEE_TYPES, feesStructure: AMOUNTS };
  await ctx.server.control('POST', '/edit', { store: 'schools', id, set });
  const school = { id, name: 'Hill Top School', email: 'admin@school.test', ...set };
  // This computer's copy of the school is there before any change, as after a sign-in; each
  // test's school is a new one under the same e-mail, so the last one's row goes.
  await DB._getDb()!.execute('DELETE FROM schools');
  await DB.put('school', school, { queue: false });
  const world = settingsWorld({ handle: ctx.client(), school });
  world.show(<Fees />);
  await screen.findByRole('switch', { name: 'Lab' }, LONG);
  return world;
}

const termly = () => within(screen.getByRole('group', { name: 'Termly Fees' }));
const lastToast = async (world: { toasts: unknown[] }, before: number) => {
  await waitFor(() => expect(world.toasts.length).toBe(before + 1), LONG);
  return world.toasts.at(-1);
};

async function renameLab(typed: string) {
  fireEvent.click(screen.getByRole('button', { name: 'Rename Lab' }));
  const box = screen.getByRole('textbox', { name: 'Rename "Lab" to:' }) as HTMLInputElement;
  expect(box.value).toBe('Lab');
  fireEvent.change(box, { target: { value: typed } });
  fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
}

describe('fees card with its fee types', { timeout: 60_000 }, () => {
  it('hides a fee type at once, and the school record keeps the answered list', async () => {
    const world = await open();
    expect(termly().getByLabelText('Uniform')).toBeTruthy();
    fireEvent.click(screen.getByRole('switch', { name: 'Uniform' }));
    await waitFor(() => expect(termly().queryByLabelText('Uniform')).toBeNull(), LONG);
    expect(screen.getByRole('switch', { name: 'Uniform' })).toHaveProperty('checked', false);
    const [sent] = await ctx.server.requests('SetFeeTypeVisibility');
    expect(sent.variables).toEqual({ name: 'Uniform', isVisible: false });
    expect(world.store.getState().school.school.feeTypes).toEqual([
      { name: 'Tuition', isVisible: true, order: 0 },
      { name: 'Lab', isVisible: true, order: 1 },
      { name: 'Uniform', isVisible: false, order: 2 },
    ]);
    // Kept on this computer too (a pull of the school may bring the same list meanwhile).
    await waitFor(async () =>
      expect(await keptFeeTypes()).toContainEqual(
        expect.objectContaining({ name: 'Uniform', isVisible: false }),
      ),
    );
  });

  it('renames a fee type, and the amounts and the next save follow the new name', async () => {
    const world = await open();
    const before = world.toasts.length;
    await renameLab(' Practical ');
    expect(await lastToast(world, before)).toEqual([
      'success',
      'Renamed to "Practical" — existing payments/invoices under the old name were updated too.',
    ]);
    const [sent] = await ctx.server.requests('RenameFeeType');
    expect(sent.variables).toEqual({ input: { oldName: 'Lab', newName: 'Practical' } });
    await waitFor(() =>
      expect(termly().getByLabelText('Practical')).toHaveProperty('value', '500'),
    );
    expect(termly().queryByLabelText('Lab')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await lastToast(world, before + 1);
    const [saved] = await ctx.server.requests('feesStructureSetup');
    const structure = (saved.variables as { input: { feesStructure: Record<string, object> } })
      .input.feesStructure;
    expect(structure.termly).toEqual({ Tuition: 900, Practical: 500, Uniform: 300 });
    expect(structure.annual).toEqual({ Practical: 1500 });
  });

  it('sends nothing for an unchanged name, and adds a new name trimmed', async () => {
    const world = await open();
    await renameLab(' Lab ');
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    const before = world.toasts.length;
    fireEvent.change(screen.getByPlaceholderText('e.g. Practical'), {
      target: { value: '  Excursion ' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(await screen.findByRole('switch', { name: 'Excursion' }, LONG)).toBeTruthy();
    await waitFor(() =>
      expect(screen.getByPlaceholderText('e.g. Practical')).toHaveProperty('value', ''),
    );
    expect(world.toasts.length).toBe(before);
    expect(await ctx.server.requests('RenameFeeType')).toEqual([]);
    const [added] = await ctx.server.requests('AddFeeType');
    expect(added.variables).toEqual({ input: { name: 'Excursion' } });
  });

  it('tells a refused change and keeps the list', async () => {
    const world = await open();
    const before = world.toasts.length;
    fireEvent.change(screen.getByPlaceholderText('e.g. Practical'), { target: { value: 'lab' } });
    fireEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(await lastToast(world, before)).toEqual([
      'error',
      'There is already a fee type called "lab".',
    ]);
    expect(screen.getByPlaceholderText('e.g. Practical')).toHaveProperty('value', 'lab');
    expect(screen.getAllByRole('switch').map((s) => s.closest('label')?.textContent)).toEqual([
      'Tuition',
      'Lab',
      'Uniform',
    ]);
  });
});
