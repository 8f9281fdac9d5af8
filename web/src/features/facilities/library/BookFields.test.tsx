// @vitest-environment page
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useState, type ComponentProps } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { KitField, KitInput } from '@/ui/kit';
import { BookFields, type BookFieldValues } from './BookFields';
import { BOOK_CATEGORIES, categorySentence, categoryWords } from './libraryRules';

afterEach(cleanup);

const EMPTY: BookFieldValues = { title: '', author: '', isbn: '', category: 'OTHER', copies: '1' };

function Form({
  seen,
  ...props
}: Omit<ComponentProps<typeof BookFields>, 'value' | 'onChange'> & {
  seen: (patch: Partial<BookFieldValues>) => void;
}) {
  const [value, setValue] = useState(EMPTY);
  return (
    <BookFields
      {...props}
      value={value}
      onChange={(patch) => {
        seen(patch);
        setValue((v) => ({ ...v, ...patch }));
      }}
    />
  );
}

/** The labels of the form's controls, top to bottom. */
const labelsInOrder = (root: HTMLElement) =>
  Array.from(root.querySelectorAll('input, select')).map(
    (control) => control.closest('label')?.firstElementChild?.textContent,
  );

describe('BookFields', () => {
  it.each([
    {
      screenName: "the administrator's forms",
      props: {},
      title: 'Title *',
      categories: BOOK_CATEGORIES.map((c) => categoryWords(c)),
    },
    {
      screenName: 'the staff screen',
      props: { titleLabel: 'Title', categoryLabel: categorySentence },
      title: 'Title',
      categories: ['Fiction', 'Non fiction', 'Textbook', 'Reference', 'Periodical', 'Other'],
    },
  ])('words the fields as $screenName do', ({ props, title, categories }) => {
    const { container } = render(<Form {...props} seen={() => {}} />);
    expect(labelsInOrder(container)).toEqual([title, 'Author', 'ISBN', 'Category', 'Copies']);
    const options = within(screen.getByLabelText('Category')).getAllByRole('option');
    expect(options.map((o) => o.textContent)).toEqual(categories);
    expect(options.map((o) => o.getAttribute('value'))).toEqual([...BOOK_CATEGORIES]);
  });

  it('sends each edit as a change of that field alone and shows it', () => {
    const seen = vi.fn();
    render(<Form seen={seen} />);
    const edits: Array<[string, keyof BookFieldValues, string]> = [
      ['Title *', 'title', 'Purple Hibiscus'],
      ['Author', 'author', 'Chimamanda Ngozi Adichie'],
      ['ISBN', 'isbn', '978-1-61620-045-7'],
      ['Category', 'category', 'FICTION'],
      ['Copies', 'copies', '3'],
    ];
    for (const [label, field, text] of edits) {
      fireEvent.change(screen.getByLabelText(label), { target: { value: text } });
      expect(seen).toHaveBeenLastCalledWith({ [field]: text });
      expect(screen.getByLabelText(label)).toHaveProperty('value', text);
    }
    expect(screen.getByLabelText('Copies')).toHaveProperty('min', '1');
  });

  it('places further fields after the category and before the copies', () => {
    const { container } = render(
      <Form seen={() => {}}>
        <KitField label="Publisher">
          <KitInput />
        </KitField>
      </Form>,
    );
    expect(labelsInOrder(container)).toEqual([
      'Title *',
      'Author',
      'ISBN',
      'Category',
      'Publisher',
      'Copies',
    ]);
  });
});
