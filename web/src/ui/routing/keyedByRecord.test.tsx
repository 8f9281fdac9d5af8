// @vitest-environment page
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState, type ComponentType } from 'react';
import { MemoryRouter, Route, Routes, useNavigate, useParams } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { keyedByRecord } from './keyedByRecord';

afterEach(cleanup);

/** A form whose text starts from the record it opens on, as an editing page's does. */
function NameForm() {
  const { id } = useParams();
  const [name, setName] = useState(id ? `record ${id}` : '');
  return <input aria-label="Name" value={name} onChange={(e) => setName(e.target.value)} />;
}

let go: (path: string) => void = () => undefined;
function Navigator() {
  go = useNavigate();
  return null;
}

function mount(Page: ComponentType) {
  render(
    <MemoryRouter initialEntries={['/things/edit/a']}>
      <Navigator />
      <Routes>
        <Route path="/things/new" element={<Page />} />
        <Route path="/things/edit/:id" element={<Page />} />
      </Routes>
    </MemoryRouter>,
  );
}

const shown = () => (screen.getByLabelText('Name') as HTMLInputElement).value;

describe('a page keyed by its record', () => {
  it('starts from each record it moves to, and from nothing on /new', () => {
    mount(keyedByRecord(NameForm));
    fireEvent.change(screen.getByLabelText('Name'), { target: { value: 'typed over a' } });
    act(() => go('/things/edit/b'));
    expect(shown()).toBe('record b');
    act(() => go('/things/new'));
    expect(shown()).toBe('');
    act(() => go('/things/edit/a'));
    expect(shown()).toBe('record a');
  });

  it('without it, the form stays on the record it was opened on', () => {
    mount(NameForm);
    act(() => go('/things/edit/b'));
    expect(shown()).toBe('record a');
  });
});
