// @vitest-environment page
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { KitButton } from './KitButton';
import { KitSelect } from './KitControls';
import { KitModal } from './KitModal';
import { KitTable } from './KitTable';
import { KitTabs } from './KitTabs';

afterEach(cleanup);

describe('KitModal', () => {
  test('while saving the save button reads "Saving…", is busy and ignores a press', () => {
    const onSave = vi.fn();
    render(
      <KitModal title="New subject" onClose={() => {}} onSave={onSave} saving>
        <p>fields</p>
      </KitModal>,
    );
    const save = screen.getByRole('button', { name: 'Saving…' }) as HTMLButtonElement;
    expect(save.getAttribute('aria-busy')).toBe('true');
    fireEvent.click(save);
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByRole('dialog', { name: 'New subject' })).toBeTruthy();
  });

  test('save label, canSave, Cancel; "Close" alone without onSave', () => {
    const onClose = vi.fn();
    const { rerender } = render(
      <KitModal
        title="Edit"
        onClose={onClose}
        onSave={() => {}}
        saveLabel="Create subject"
        canSave={false}
      />,
    );
    expect(
      (screen.getByRole('button', { name: 'Create subject' }) as HTMLButtonElement).disabled,
    ).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(onClose).toHaveBeenCalledTimes(1);
    rerender(<KitModal title="Details" onClose={onClose} />);
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Close']);
  });
});

describe('KitTable', () => {
  const columns = [
    { head: 'Name', cell: (r: { id: string; name: string }) => r.name, width: 200 },
    { head: 'Id', cell: (r: { id: string }) => r.id },
  ];
  test.each([
    [
      'an error shows its message',
      { error: new Error('[DB] Session locked') },
      [],
      '[DB] Session locked',
    ],
    ['loading with no rows', { loading: true }, [], 'Loading…'],
    ['no rows: the default empty text', {}, [], 'Nothing here yet.'],
  ])('%s', (_name, state, rows, text) => {
    render(<KitTable columns={columns} rows={rows} state={state} />);
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.queryByRole('table')).toBeNull();
  });

  test('rows under a header row with the given widths, also while reloading', () => {
    render(
      <KitTable columns={columns} rows={[{ id: 'a', name: 'Ada' }]} state={{ loading: true }} />,
    );
    expect(screen.getByRole('columnheader', { name: 'Name' }).style.width).toBe('200px');
    expect(screen.getByRole('cell', { name: 'Ada' })).toBeTruthy();
  });

  test('a column of buttons without a heading is still named for a screen reader', () => {
    render(
      <KitTable
        columns={[...columns, { head: '', cell: () => <KitButton>Remove</KitButton> }]}
        rows={[{ id: 'a', name: 'Ada' }]}
      />,
    );
    expect(screen.getAllByRole('columnheader').map((th) => th.textContent)).toEqual([
      'Name',
      'Id',
      'Actions',
    ]);
  });
});

test('KitButton never submits its form', () => {
  const submit = vi.fn((e: Event) => e.preventDefault());
  render(
    <form onSubmit={(e) => submit(e.nativeEvent)}>
      <KitButton kind="danger">Remove</KitButton>
    </form>,
  );
  const button = screen.getByRole('button', { name: 'Remove' }) as HTMLButtonElement;
  expect(button.type).toBe('button');
  fireEvent.click(button);
  expect(submit).not.toHaveBeenCalled();
});

test('KitSelect labels bare values as enumeration words, keeps pairs, offers a placeholder', () => {
  render(
    <KitSelect
      aria-label="Status"
      options={['PARTIALLY_PAID', ['x', 'Exempt']]}
      placeholder="Any status"
    />,
  );
  const options = [...screen.getByRole('combobox').querySelectorAll('option')].map((o) => [
    o.value,
    o.textContent,
  ]);
  expect(options).toEqual([
    ['', 'Any status'],
    ['PARTIALLY_PAID', 'Partially paid'],
    ['x', 'Exempt'],
  ]);
});

test('KitTabs marks the current tab and reports a change', () => {
  const onChange = vi.fn();
  render(
    <KitTabs
      tabs={[
        ['open', 'Open'],
        ['done', 'Done'],
      ]}
      value="open"
      onChange={onChange}
    />,
  );
  expect(screen.getByRole('tab', { name: 'Open' }).getAttribute('aria-selected')).toBe('true');
  fireEvent.click(screen.getByRole('tab', { name: 'Done' }));
  expect(onChange).toHaveBeenCalledWith('done');
});
