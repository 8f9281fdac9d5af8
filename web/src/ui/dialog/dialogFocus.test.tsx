// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState, type ReactNode } from 'react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { KitInput } from '../kit/KitControls';
import { FormContainer } from '../components/FormContainer';
import { KitModal } from '../kit/KitModal';
import { DialogFrame } from './DialogFrame';

afterEach(cleanup);

type Frame = (props: { onClose: () => void; children: ReactNode }) => ReactNode;

const FRAMES: Array<[string, Frame]> = [
  [
    'KitModal',
    ({ onClose, children }) => (
      <KitModal title="New subject" onClose={onClose} onSave={() => {}}>
        {children}
      </KitModal>
    ),
  ],
  [
    'DialogFrame',
    ({ onClose, children }) => (
      <DialogFrame label="Reuse periods" title="Reuse periods" onClose={onClose}>
        {children}
      </DialogFrame>
    ),
  ],
];

/** A page with a link behind the dialog and the button that opens it. */
function Page({ Frame, onClose }: { Frame: Frame; onClose?: () => void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <a href="#behind">Behind</a>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      {open ? (
        <Frame
          onClose={() => {
            onClose?.();
            setOpen(false);
          }}
        >
          <KitInput aria-label="Name" />
        </Frame>
      ) : null}
    </>
  );
}

describe.each(FRAMES)('%s holds the keyboard', (_, Frame) => {
  test('focus moves in, Tab and Shift+Tab stay inside, Escape closes and focus returns', async () => {
    const user = userEvent.setup();
    render(<Page Frame={Frame} />);
    await user.click(screen.getByRole('button', { name: 'Open' }));
    const dialog = screen.getByRole('dialog');
    expect(screen.getByRole('textbox', { name: 'Name' })).toBe(document.activeElement);

    const stops = new Set<Element | null>();
    for (let n = 0; n < 6; n++) {
      await user.tab();
      stops.add(document.activeElement);
      expect(dialog.contains(document.activeElement)).toBe(true);
    }
    await user.tab({ shift: true });
    expect(dialog.contains(document.activeElement)).toBe(true);
    // Every control of the dialog was reached, nothing behind it.
    expect(stops.size).toBe(dialog.querySelectorAll('input, button').length);

    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Open' }));
  });

  test('focus left on the page behind (a press on the backdrop) is brought back by Tab', async () => {
    const user = userEvent.setup();
    render(<Page Frame={Frame} />);
    await user.click(screen.getByRole('button', { name: 'Open' }));
    (document.activeElement as HTMLElement).blur();
    await user.tab();
    expect(screen.getByRole('dialog').contains(document.activeElement)).toBe(true);
  });
});

describe('nested dialogs', () => {
  test('Escape closes only the dialog on top', async () => {
    const user = userEvent.setup();
    const closeOuter = vi.fn();
    function Nested() {
      const [inner, setInner] = useState(true);
      return (
        <KitModal title="Outer" onClose={closeOuter}>
          <button type="button">Opener</button>
          {inner ? (
            <DialogFrame label="Inner" title="Inner" onClose={() => setInner(false)}>
              <KitInput aria-label="Inner field" />
            </DialogFrame>
          ) : null}
        </KitModal>
      );
    }
    render(<Nested />);
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog', { name: 'Inner' })).toBeNull();
    expect(closeOuter).not.toHaveBeenCalled();
    await user.keyboard('{Escape}');
    expect(closeOuter).toHaveBeenCalledTimes(1);
  });

  test('a layer over the whole window (the lock screen) keeps the keyboard from the dialog', async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(
      <>
        <KitModal title="New subject" onClose={onClose} onSave={() => {}}>
          <KitInput aria-label="Name" />
        </KitModal>
        <FormContainer showForm opaque>
          <input aria-label="Password" />
        </FormContainer>
      </>,
    );
    await user.click(screen.getByRole('textbox', { name: 'Password' }));
    await user.keyboard('{Escape}');
    await user.tab();
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByRole('dialog').contains(document.activeElement)).toBe(false);
  });

  test('a frame kept open while work runs ignores Escape', async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(
      <DialogFrame label="Busy" title="Busy" onClose={onClose} keepOpen>
        <KitInput aria-label="Name" />
      </DialogFrame>,
    );
    await user.keyboard('{Escape}');
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe('KitModal as a form', () => {
  test('Enter in a field saves as the save button does; not while it cannot save', async () => {
    const user = userEvent.setup();
    const onSave = vi.fn();
    const { rerender } = render(
      <KitModal title="New subject" onClose={() => {}} onSave={onSave} saveLabel="Create subject">
        <KitInput aria-label="Subject name" />
      </KitModal>,
    );
    await user.type(screen.getByRole('textbox', { name: 'Subject name' }), 'Maths{Enter}');
    expect(onSave).toHaveBeenCalledTimes(1);
    rerender(
      <KitModal title="New subject" onClose={() => {}} onSave={onSave} canSave={false}>
        <KitInput aria-label="Subject name" />
      </KitModal>,
    );
    await user.type(screen.getByRole('textbox', { name: 'Subject name' }), '{Enter}');
    expect(onSave).toHaveBeenCalledTimes(1);
  });
});

describe('a dialog opened from within another', () => {
  test('stands in no form of its own, and its save saves it alone', async () => {
    const user = userEvent.setup();
    const saveOuter = vi.fn();
    const saveInner = vi.fn();
    render(
      <KitModal title="Item" onClose={() => {}} onSave={saveOuter}>
        <KitModal title="Memory entry" onClose={() => {}} onSave={saveInner} saveLabel="Keep">
          <label>
            Title
            <KitInput />
          </label>
        </KitModal>
      </KitModal>,
    );
    // A form inside a form is none to the web view: its submit would leave the page.
    expect(document.querySelectorAll('form form')).toHaveLength(0);
    await user.click(screen.getByRole('button', { name: 'Keep' }));
    expect(saveInner).toHaveBeenCalledTimes(1);
    expect(saveOuter).not.toHaveBeenCalled();
    // The outer dialog's own Enter still saves it.
    await user.click(screen.getByRole('button', { name: 'Save' }));
    expect(saveOuter).toHaveBeenCalledTimes(1);
  });
});
