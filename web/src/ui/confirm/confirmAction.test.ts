// @vitest-environment page
import { afterEach, expect, test } from 'vitest';
import { confirmAction, confirmDelete } from './confirmAction';

afterEach(() => {
  document.body.innerHTML = '';
});

const dialog = () => document.querySelector('[role="alertdialog"]') as HTMLElement | null;
const buttonNamed = (name: string) =>
  [...document.querySelectorAll('button')].find((b) => b.textContent === name)!;

test('Escape answers false even when the page listens for Escape itself', async () => {
  let pageSawEscape = false;
  const pageHandler = (e: KeyboardEvent) => {
    if (e.key === 'Escape') pageSawEscape = true;
  };
  document.addEventListener('keydown', pageHandler);
  const answer = confirmAction('Leave the page?');
  expect(dialog()?.getAttribute('aria-modal')).toBe('true');
  expect(document.activeElement?.textContent).toBe('Cancel');
  document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  await expect(answer).resolves.toBe(false);
  expect(pageSawEscape).toBe(false);
  expect(dialog()).toBeNull();
  // The listener is gone with the dialog: a later Escape reaches the page again.
  document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  expect(pageSawEscape).toBe(true);
  document.removeEventListener('keydown', pageHandler);
});

test('the confirm button answers true; default labels', async () => {
  const answer = confirmAction('Publish <b>now</b>?');
  expect(dialog()!.querySelector('p')!.textContent).toBe('Publish <b>now</b>?');
  expect(dialog()!.querySelector('b')).toBeNull();
  const labels = [...dialog()!.querySelectorAll('button')].map((b) => b.textContent);
  expect(labels).toEqual(['Cancel', 'Yes, continue']);
  buttonNamed('Yes, continue').click();
  await expect(answer).resolves.toBe(true);
  expect(dialog()).toBeNull();
});

test('a click outside the panel or on Cancel answers false; a click inside does not', async () => {
  const first = confirmAction('One?');
  (dialog()!.querySelector('p') as HTMLElement).click();
  expect(dialog()).not.toBeNull();
  dialog()!.click();
  await expect(first).resolves.toBe(false);

  const second = confirmDelete('Remove Ada?');
  expect(buttonNamed('Delete')).toBeTruthy();
  buttonNamed('Cancel').click();
  await expect(second).resolves.toBe(false);
});
