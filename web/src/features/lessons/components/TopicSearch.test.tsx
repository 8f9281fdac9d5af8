// @vitest-environment page
import { fireEvent, render, screen } from '@testing-library/react';
import { expect, test } from 'vitest';
import type { TopicRef } from '../scheme/schemeModel';
import { TopicSearch } from './TopicSearch';

function props(asked: string[]) {
  return {
    label: 'Topic',
    value: null,
    disabled: false,
    canSearch: true,
    search: async (text: string): Promise<TopicRef[]> => {
      asked.push(text);
      return [];
    },
    create: async () => null,
    onPick: () => {},
  };
}

test('the page drawn again with a new search function keeps the results and the add row', async () => {
  const asked: string[] = [];
  const view = render(<TopicSearch {...props(asked)} />);
  const field = screen.getByLabelText('Topic');
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: 'ratio' } });
  await screen.findByText('No topics found');
  expect(asked).toEqual(['ratio']);

  view.rerender(<TopicSearch {...props(asked)} />);
  expect(screen.queryByText('Searching…')).toBeNull();
  expect(screen.getByRole('button', { name: '+ Add New Topic "ratio"' })).toBeTruthy();

  // New text still searches, with the function the page gave last.
  const later: string[] = [];
  view.rerender(<TopicSearch {...props(later)} />);
  fireEvent.change(field, { target: { value: 'ratios' } });
  await screen.findByRole('button', { name: '+ Add New Topic "ratios"' });
  expect(later).toEqual(['ratios']);
  expect(asked).toEqual(['ratio']);
});
