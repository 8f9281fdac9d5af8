// @vitest-environment page
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { IdCardsSection } from './IdCardsSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const SAVE = 'Save ID card settings';

async function open() {
  const id = ctx.seeded.school.id;
  const school = { id, name: 'Hill Top School', email: 'admin@school.test' };
  const world = settingsWorld({ handle: ctx.client(), school });
  world.show(<IdCardsSection />);
  await screen.findByLabelText('Card size', {}, LONG);
  return world;
}

const input = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const saveButton = () => screen.getByRole('button', { name: SAVE }) as HTMLButtonElement;

describe('ID cards card', { timeout: 60_000 }, () => {
  it('refuses a custom side past the limit with the form’s check message', async () => {
    await open();
    fireEvent.change(input('Card size'), { target: { value: 'CUSTOM' } });
    fireEvent.change(input('Long side (mm)'), { target: { value: '160' } });
    expect(screen.getByRole('alert').textContent).toBe('Width must be between 40 and 150 mm.');
    expect(saveButton().disabled).toBe(true);
  });

  it('saves a valid default, and shows a refusal in the server’s words', async () => {
    const world = await open();
    fireEvent.change(input('Card size'), { target: { value: 'CR100' } });
    fireEvent.click(saveButton());
    await waitFor(
      () => expect(world.toasts).toContainEqual(['success', 'ID card settings saved.']),
      LONG,
    );
    const [sent] = await ctx.server.requests('UpdateIdCardSettings');
    expect(sent.variables).toMatchObject({ input: { preset: 'CR100' } });

    await ctx.server.control('POST', '/fail', {
      operation: 'UpdateIdCardSettings',
      code: 'BAD_USER_INPUT',
      message: 'Card settings are locked.',
    });
    fireEvent.change(input('Card size'), { target: { value: 'CR79' } });
    await waitFor(() => expect(saveButton().disabled).toBe(false));
    fireEvent.click(saveButton());
    await waitFor(
      () => expect(world.toasts).toContainEqual(['error', 'Card settings are locked.']),
      LONG,
    );
    expect((input('Card size') as unknown as HTMLSelectElement).value).toBe('CR79');
    // Not taken for saved: the form still differs from the school's default.
    expect(world.toasts.filter(([kind]) => kind === 'success')).toHaveLength(1);
    expect(saveButton().disabled).toBe(false);
  });
});
