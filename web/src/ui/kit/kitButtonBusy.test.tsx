// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { KitButton, KitSubmitButton } from './KitButton';
import { KitInput } from './KitControls';
import { KitModal } from './KitModal';

afterEach(cleanup);

/** A save that stays running until the test lets it end. */
function pendingSave() {
  let finish = () => {};
  const save = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
  return { save, finish: () => finish() };
}

function SaveRow({ save, busyLabel }: { save: () => Promise<void>; busyLabel?: string }) {
  const [busy, setBusy] = useState(false);
  const press = async () => {
    setBusy(true);
    await save();
    setBusy(false);
  };
  return (
    <KitButton busy={busy} busyLabel={busyLabel} onClick={() => void press()}>
      Save
    </KitButton>
  );
}

function SaveForm({ save }: { save: () => Promise<void> }) {
  const [busy, setBusy] = useState(false);
  return (
    <form
      onSubmit={(e) => {
        e.preventDefault();
        setBusy(true);
        void save().then(() => setBusy(false));
      }}
    >
      <KitInput aria-label="Name" />
      <KitSubmitButton busy={busy} busyLabel="Saving…">
        Save
      </KitSubmitButton>
    </form>
  );
}

function SaveDialog({ save }: { save: () => Promise<void> }) {
  const [saving, setSaving] = useState(false);
  return (
    <KitModal
      title="Rename"
      onClose={() => {}}
      saving={saving}
      onSave={() => {
        setSaving(true);
        void save().then(() => setSaving(false));
      }}
    >
      <KitInput aria-label="Name" />
    </KitModal>
  );
}

describe('a busy kit button', () => {
  test.each([
    ['the kit says it works', undefined, 'Save (working…)'],
    ["the caller's busy label", 'Saving…', 'Saving…'],
  ])('keeps the focus, ignores a second press, says it works: %s', async (_, busyLabel, name) => {
    const user = userEvent.setup();
    const { save, finish } = pendingSave();
    render(<SaveRow save={save} busyLabel={busyLabel} />);
    await user.tab();
    await user.keyboard('{Enter}');
    const button = await screen.findByRole('button', { name });
    expect(button.getAttribute('aria-busy')).toBe('true');
    expect(button).toHaveProperty('disabled', false);
    expect(document.activeElement).toBe(button);
    await user.keyboard('{Enter}');
    await user.click(button);
    expect(save).toHaveBeenCalledTimes(1);
    finish();
    const done = await screen.findByRole('button', { name: 'Save' });
    expect(done.hasAttribute('aria-busy')).toBe(false);
    expect(document.activeElement).toBe(done);
  });

  test('a busy submit button sends its form once, by Enter in a field or a press', async () => {
    const user = userEvent.setup();
    const { save, finish } = pendingSave();
    render(<SaveForm save={save} />);
    await user.click(screen.getByRole('textbox', { name: 'Name' }));
    await user.keyboard('Ada{Enter}');
    const button = await screen.findByRole('button', { name: 'Saving…' });
    await user.keyboard('{Enter}');
    await user.click(button);
    expect(document.activeElement).toBe(button);
    expect(save).toHaveBeenCalledTimes(1);
    finish();
    await screen.findByRole('button', { name: 'Save' });
    await user.keyboard('{Enter}');
    expect(save).toHaveBeenCalledTimes(2);
  });

  test("a dialog's save button stays focused and busy while it saves", async () => {
    const user = userEvent.setup();
    const { save, finish } = pendingSave();
    render(<SaveDialog save={save} />);
    screen.getByRole('button', { name: 'Save' }).focus();
    await user.keyboard('{Enter}');
    const button = await screen.findByRole('button', { name: 'Saving…' });
    expect(button.getAttribute('aria-busy')).toBe('true');
    expect(document.activeElement).toBe(button);
    await user.keyboard('{Enter}');
    expect(save).toHaveBeenCalledTimes(1);
    finish();
    expect(await screen.findByRole('button', { name: 'Save' })).toBe(document.activeElement);
  });
});
