// @vitest-environment page
import { cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, describe, expect, test } from 'vitest';
import { ClassSelector, NO_CLASSES_TEXT } from './ClassSelector';
import { isActiveClass } from '@tvh/common/school/isActiveClass';

afterEach(cleanup);

const CLASSES = Array.from({ length: 12 }, (_v, i) => `Grade ${i + 1}`);

function Host({ categories }: { categories?: unknown[] }) {
  const [levels, setLevels] = useState<number[]>([]);
  return (
    <>
      <ClassSelector
        classes={CLASSES}
        categories={categories}
        selected={levels}
        onChange={setLevels}
      />
      <output data-testid="levels">{JSON.stringify(levels)}</output>
    </>
  );
}

describe('ClassSelector', () => {
  test('keeps the chosen levels in ascending order', async () => {
    render(<Host />);
    for (const name of ['Grade 6', 'Grade 3', 'Grade 10']) {
      await userEvent.click(screen.getByRole('button', { name }));
    }
    expect(screen.getByTestId('levels').textContent).toBe('[2,5,9]');
    expect(screen.getByRole('button', { name: 'Grade 6' }).getAttribute('aria-pressed')).toBe(
      'true',
    );
    await userEvent.click(screen.getByRole('button', { name: 'Grade 6' }));
    expect(screen.getByTestId('levels').textContent).toBe('[2,9]');
  });

  test('without categories, one row of every class in order', () => {
    render(<Host />);
    const row = screen.getByRole('group', { name: 'Classes' });
    expect(
      within(row)
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(CLASSES);
  });

  test('with categories, one group each holding only classes of the list', () => {
    render(
      <Host
        categories={[
          { name: 'Primary', classes: ['Grade 1', 'Grade 2', 'Grade 99'] },
          { name: 'Secondary', classes: ['Grade 7'] },
        ]}
      />,
    );
    const primary = screen.getByRole('group', { name: 'Primary' });
    expect(
      within(primary)
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(['Grade 1', 'Grade 2']);
    expect(screen.getByRole('group', { name: 'Secondary' }).textContent).toContain('Grade 7');
  });

  test('a school without classes is told so', () => {
    render(<ClassSelector classes={[]} selected={[]} onChange={() => undefined} />);
    expect(screen.getByText(NO_CLASSES_TEXT)).toBeTruthy();
    expect(screen.queryAllByRole('button')).toHaveLength(0);
  });
});

test.each([
  [{ status: 'ACTIVE' }, true],
  [{ status: 'RETIRED' }, false],
  [{}, true],
  [null, true],
  [undefined, true],
])('isActiveClass(%o) is %s', (cls, expected) => {
  expect(isActiveClass(cls as Record<string, unknown> | null | undefined)).toBe(expected);
});
