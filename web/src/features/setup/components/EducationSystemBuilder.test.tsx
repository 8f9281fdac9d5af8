// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, expect, test, vi } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { EducationSystemBuilder } from './EducationSystemBuilder';

afterEach(cleanup);

function open() {
  const harness = storeHarness();
  const onSave = vi.fn();
  const onCancel = vi.fn();
  render(harness.wrap(<EducationSystemBuilder onSave={onSave} onCancel={onCancel} />));
  return { ...harness, onSave, onCancel, user: userEvent.setup() };
}

const field = (label: string) => screen.getByLabelText(label);

test('starts with one term, two components and one category with one class', () => {
  open();
  expect(screen.getByRole('dialog', { name: 'Build your own education system' })).toBeTruthy();
  expect(screen.getAllByPlaceholderText('Term name')).toHaveLength(1);
  expect(screen.getAllByPlaceholderText('e.g. First CA')).toHaveLength(2);
  expect(screen.getAllByPlaceholderText('Category name, e.g. Primary')).toHaveLength(1);
  expect(screen.getAllByPlaceholderText('Class name, e.g. Primary 1')).toHaveLength(1);
  expect(screen.getByText('(0% of 100%)')).toBeTruthy();
});

test('a filled form hands the system over; 33.33 + 33.33 + 33.34 is a full 100', async () => {
  const { user, onSave, toasts } = open();
  await user.type(screen.getByPlaceholderText("e.g. My School's System"), ' Hill Top ');
  await user.type(field('Term 1'), 'Harmattan');
  await user.click(screen.getByRole('button', { name: 'Add term' }));
  await user.type(field('Term 2'), 'Rains');
  await user.click(screen.getByRole('button', { name: 'Add grading component' }));
  for (const [i, [name, share]] of [
    ['CA 1', '33.33'],
    ['CA 2', '33.33'],
    ['Exam', '33.34'],
  ].entries()) {
    await user.type(field(`Component ${i + 1} name`), name);
    await user.type(field(`Component ${i + 1} percentage`), share);
  }
  expect(screen.getByText('(100% of 100%)')).toBeTruthy();
  await user.type(field('Category 1'), 'Lower');
  await user.type(field('Category 1 class 1'), 'L1');
  await user.click(screen.getByRole('button', { name: 'Add class' }));
  await user.type(field('Category 1 class 2'), 'L2');
  await user.click(screen.getByRole('button', { name: 'Use this system' }));

  expect(toasts).toEqual([]);
  expect(onSave).toHaveBeenCalledWith({
    system: 'Hill Top',
    terms: ['Harmattan', 'Rains'],
    cass: ['CA 1', 'CA 2', 'Exam'],
    cassPercentages: [33.33, 33.33, 33.34],
    categories: [{ name: 'Lower', classes: ['L1', 'L2'] }],
    classes: ['L1', 'L2'],
  });
});

/** Fills everything but what a case leaves out, then presses "Use this system". */
async function fillAnd(
  user: ReturnType<typeof userEvent.setup>,
  change: (user: ReturnType<typeof userEvent.setup>) => Promise<void>,
) {
  await user.type(screen.getByPlaceholderText("e.g. My School's System"), 'Hill Top');
  await user.type(field('Term 1'), 'One');
  await user.type(field('Component 1 name'), 'CA');
  await user.type(field('Component 1 percentage'), '40');
  await user.type(field('Component 2 name'), 'Exam');
  await user.type(field('Component 2 percentage'), '60');
  await user.type(field('Category 1'), 'Lower');
  await user.type(field('Category 1 class 1'), 'L1');
  await change(user);
  await user.click(screen.getByRole('button', { name: 'Use this system' }));
}

test.each<[string, (user: ReturnType<typeof userEvent.setup>) => Promise<void>, string]>([
  [
    'a blank name',
    async (user) => user.clear(screen.getByPlaceholderText("e.g. My School's System")),
    'The education system must have a name.',
  ],
  [
    'a category with classes and no name',
    async (user) => {
      await user.click(screen.getByRole('button', { name: 'Add category' }));
      await user.type(field('Category 2 class 1'), 'Orphan A');
      await user.click(screen.getAllByRole('button', { name: 'Add class' })[1]);
      await user.type(field('Category 2 class 2'), 'Orphan B');
    },
    "These classes aren't assigned to any category: Orphan A, Orphan B.",
  ],
  [
    'one class in two categories',
    async (user) => {
      await user.click(screen.getByRole('button', { name: 'Add category' }));
      await user.type(field('Category 2'), 'Upper');
      await user.type(field('Category 2 class 1'), 'L1');
    },
    'These classes are assigned to more than one category: L1.',
  ],
  [
    'a component with a percentage and no name (dropped with its percentage)',
    async (user) => {
      await user.click(screen.getByRole('button', { name: 'Add grading component' }));
      await user.type(field('Component 3 percentage'), '10');
      await user.clear(field('Component 2 percentage'));
      await user.type(field('Component 2 percentage'), '50');
    },
    'Grading component percentages must sum to 100 (got 90).',
  ],
])('%s is refused with a toast and nothing is saved', async (_, change, message) => {
  const { user, onSave, toasts } = open();
  await fillAnd(user, change);
  expect(toasts).toEqual([['error', message]]);
  expect(onSave).not.toHaveBeenCalled();
});

test('a nameless component’s percentage does not count: 40 + 60 + (nameless 10) passes', async () => {
  const { user, onSave, toasts } = open();
  await fillAnd(user, async (u) => {
    await u.click(screen.getByRole('button', { name: 'Add grading component' }));
    await u.type(field('Component 3 percentage'), '10');
  });
  expect(toasts).toEqual([]);
  expect(onSave.mock.calls[0][0]).toMatchObject({
    cass: ['CA', 'Exam'],
    cassPercentages: [40, 60],
  });
});

test('Cancel leaves without saving', async () => {
  const { user, onSave, onCancel } = open();
  await user.click(screen.getByRole('button', { name: 'Cancel' }));
  expect(onCancel).toHaveBeenCalled();
  expect(onSave).not.toHaveBeenCalled();
});
