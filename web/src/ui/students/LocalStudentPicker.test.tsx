// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { openPageDb } from '@test/support/hookHarness';
import { KitModal } from '../kit/KitModal';
import { LocalStudentPicker, type PickedStudent } from './LocalStudentPicker';

afterEach(cleanup);

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
  for (const [id, firstName, lastName, studentId] of [
    ['s1', 'ada', 'obi', 'js001'],
    ['s2', 'adaeze', 'okafor', 'js002'],
    ['s3', 'adamu', 'bello', 'js003'],
  ])
    await DB.put('students', { id, firstName, lastName, studentId } as never, { queue: false });
});
afterAll(async () => {
  await bridge?.stop();
});

function Picker({ onChange }: { onChange?: (s: PickedStudent | null) => void }) {
  const [student, setStudent] = useState<PickedStudent | null>(null);
  return (
    <LocalStudentPicker
      value={student}
      onChange={(s) => {
        setStudent(s);
        onChange?.(s);
      }}
    />
  );
}

const combobox = () => screen.getByRole('combobox', { name: 'Student' });
const activeOption = () => {
  const id = combobox().getAttribute('aria-activedescendant');
  return id ? document.getElementById(id)?.textContent : null;
};

test('the picker is a combobox: arrows move the active match, Enter chooses it, focus stays', async () => {
  const user = userEvent.setup();
  const chosen = vi.fn();
  render(<Picker onChange={chosen} />);
  expect(combobox().getAttribute('aria-expanded')).toBe('false');
  await user.click(combobox());
  await user.keyboard('ada');
  const list = await screen.findByRole('listbox', { name: 'Matching students' });
  expect(combobox().getAttribute('aria-expanded')).toBe('true');
  expect(combobox().getAttribute('aria-controls')).toBe(list.id);
  const options = screen.getAllByRole('option');
  expect(options).toHaveLength(3);
  expect(activeOption()).toBeNull();

  await user.keyboard('{ArrowDown}');
  const first = activeOption();
  expect(first).toBe(options[0].textContent);
  expect(options[0].getAttribute('aria-selected')).toBe('true');
  await user.keyboard('{ArrowDown}{ArrowDown}');
  expect(activeOption()).toBe(options[2].textContent);
  // Past the last match the first is active again; up from the first goes to the last.
  await user.keyboard('{ArrowDown}');
  expect(activeOption()).toBe(first);
  await user.keyboard('{ArrowUp}{ArrowUp}');
  expect(activeOption()).toBe(options[1].textContent);
  const wanted = options[1].textContent ?? '';
  // Focus never left the input while the matches were walked.
  expect(document.activeElement).toBe(combobox());

  await user.keyboard('{Enter}');
  expect(chosen).toHaveBeenCalledTimes(1);
  const student = chosen.mock.calls[0][0] as PickedStudent;
  expect(wanted).toContain(student.studentId);
  expect(screen.queryByRole('listbox')).toBeNull();
  expect(combobox().getAttribute('aria-expanded')).toBe('false');
  expect(combobox().getAttribute('aria-activedescendant')).toBeNull();
  expect(document.activeElement).toBe(combobox());
  expect((combobox() as HTMLInputElement).value).toContain(`(${student.studentId})`);
});

test('a match pressed with the pointer is chosen and the input keeps focus', async () => {
  const user = userEvent.setup();
  const chosen = vi.fn();
  render(<Picker onChange={chosen} />);
  await user.click(combobox());
  await user.keyboard('obi');
  await user.click(await screen.findByRole('option', { name: /ada obi/i }));
  expect(chosen).toHaveBeenCalledWith(expect.objectContaining({ id: 's1' }));
  expect(document.activeElement).toBe(combobox());
});

test('Escape closes the matches but not the dialog around the picker; a second Escape does', async () => {
  const user = userEvent.setup();
  const closed = vi.fn();
  render(
    <KitModal title="Record Payment" onClose={closed}>
      <Picker />
    </KitModal>,
  );
  await user.click(combobox());
  await user.keyboard('ada');
  await screen.findByRole('listbox');
  await user.keyboard('{ArrowDown}{Escape}');
  expect(screen.queryByRole('listbox')).toBeNull();
  expect(combobox().getAttribute('aria-expanded')).toBe('false');
  expect(closed).not.toHaveBeenCalled();
  // Down opens the same matches again.
  await user.keyboard('{ArrowDown}');
  expect(screen.getByRole('listbox')).toBeTruthy();
  expect(activeOption()).toBe(screen.getAllByRole('option')[0].textContent);
  await user.keyboard('{Escape}{Escape}');
  expect(closed).toHaveBeenCalledTimes(1);
});

test('no match is said outside the list, and Enter then does nothing', async () => {
  const user = userEvent.setup();
  const chosen = vi.fn();
  render(<Picker onChange={chosen} />);
  await user.click(combobox());
  await user.keyboard('zz');
  await screen.findByText('No matches.');
  expect(screen.getByRole('status').textContent).toBe('No matches.');
  expect(screen.queryByRole('listbox')).toBeNull();
  expect(combobox().getAttribute('aria-expanded')).toBe('false');
  await user.keyboard('{ArrowDown}{Enter}');
  expect(chosen).not.toHaveBeenCalled();
});
