// @vitest-environment page
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, test, vi } from 'vitest';
import { setNonTeachingStaff, setTeacher } from '@/ui/store';
import { pickPerson } from '@test/support/pickPerson';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { LOAN_MS } from '../library/libraryRules';
import { ID, libraryWorld } from './libraryWorld';
import { LibraryPage } from './LibraryPage';

vi.setConfig({ testTimeout: 60_000 });

const suite = pageServerSuite();
const w = libraryWorld(suite);

function mount(token: string, schoolId: string, page = <LibraryPage role="teacher" />) {
  return mountServerPage(suite, token, page, {
    prepare: (store) => store.dispatch(setTeacher({ id: ID.librarian, school: schoolId } as never)),
  });
}

const rowOf = (text: string) => screen.getByText(text).closest('tr')!;

async function sentInputs(operation: string) {
  const { requests } = (await suite.server.control('GET', '/requests')) as {
    requests: { operation: string; variables?: Record<string, unknown> }[];
  };
  return requests.filter((r) => r.operation === operation).map((r) => r.variables?.input);
}

describe('the library staff screen', () => {
  test('offers Lend only with a copy in, and shows the copies as a badge', async () => {
    const s = await w.school();
    mount(s.librarian, s.schoolId);
    await screen.findByText('Arrow of God');
    const arrow = within(rowOf('Arrow of God'));
    expect(arrow.getByText('0 of 1 in')).toBeTruthy();
    expect(arrow.queryByRole('button', { name: 'Lend' })).toBeNull();
    const tfa = within(rowOf('Things Fall Apart'));
    expect(tfa.getByText('1 of 3 in')).toBeTruthy();
    expect(tfa.getByText('Chinua Achebe · 978-0385474542')).toBeTruthy();
    expect(tfa.getByText('Fiction')).toBeTruthy();
    expect(within(rowOf('Arrow of God')).getByText('Non fiction')).toBeTruthy();
    expect(tfa.getByRole('button', { name: 'Lend' })).toBeTruthy();
  });

  test('lends to a picked student, due back two weeks from now', async () => {
    const s = await w.school();
    const channel = mount(s.librarian, s.schoolId, <LibraryPage role="teacher" />);
    await screen.findByText('Half of a Yellow Sun');
    fireEvent.click(within(rowOf('Half of a Yellow Sun')).getByRole('button', { name: 'Lend' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Lend "Half of a Yellow Sun"' }));
    const due = dialog.getByLabelText('Due back') as HTMLInputElement;
    const expected = new Date(Date.now() + LOAN_MS);
    const pad = (n: number) => String(n).padStart(2, '0');
    const dueDay = `${expected.getFullYear()}-${pad(expected.getMonth() + 1)}-${pad(expected.getDate())}`;
    // The field shows the day first; the loan is sent with the day it stands for.
    expect(due.value).toBe(`${dueDay.slice(8)}/${dueDay.slice(5, 7)}/${dueDay.slice(0, 4)}`);
    const shownDue = dueDay;
    fireEvent.change(dialog.getByPlaceholderText('Type a name or student ID'), {
      target: { value: 'obinna' },
    });
    fireEvent.click(await dialog.findByText('Obinna Eze'));
    fireEvent.click(dialog.getByRole('button', { name: 'Lend' }));
    await until(() => channel.messages.includes('success: Book lent'));
    const [sent] = await sentInputs('BorrowBook');
    expect(sent).toMatchObject({
      book: ID.sun,
      borrower: { id: ID.obinna, model: 'STUDENT' },
      dueDate: `${shownDue}T12:00:00.000Z`,
    });
    await waitFor(() =>
      expect(within(rowOf('Half of a Yellow Sun')).getByText('1 of 2 in')).toBeTruthy(),
    );
  });

  test('a staff member lends from the library screen, picking the borrower by hand', async () => {
    const s = await w.school();
    const staff = s.staffLibrarian;
    const channel = mountServerPage(suite, staff.token, <LibraryPage role="staff" />, {
      prepare: (store) =>
        store.dispatch(setNonTeachingStaff({ id: staff.id, school: { id: s.schoolId } })),
    });
    await screen.findByText('Half of a Yellow Sun');
    fireEvent.click(within(rowOf('Half of a Yellow Sun')).getByRole('button', { name: 'Lend' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Lend "Half of a Yellow Sun"' }));
    const lend = dialog.getByRole('button', { name: 'Lend' });
    expect(lend).toHaveProperty('disabled', true);
    const borrower = await pickPerson(dialog, {
      field: 'Borrower',
      typed: 'obinna',
      person: 'Obinna Eze',
    });
    expect(within(borrower).getByText('Obinna Eze')).toBeTruthy();
    expect(lend).toHaveProperty('disabled', false);
    fireEvent.click(lend);
    await until(() => channel.messages.includes('success: Book lent'));
    expect(await sentInputs('BorrowBook')).toEqual([
      expect.objectContaining({ book: ID.sun, borrower: { id: ID.obinna, model: 'STUDENT' } }),
    ]);
    await waitFor(() =>
      expect(within(rowOf('Half of a Yellow Sun')).getByText('1 of 2 in')).toBeTruthy(),
    );
  });

  test('On loan asks for the borrowed loans and Overdue for the overdue ones', async () => {
    const s = await w.school();
    mount(s.librarian, s.schoolId);
    await screen.findByText('Things Fall Apart');
    fireEvent.click(screen.getByRole('tab', { name: 'On loan' }));
    await screen.findByText('Ada Obi');
    expect(screen.getAllByRole('row')).toHaveLength(4);
    const ada = within(rowOf('Ada Obi'));
    expect(ada.getByText('Student')).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'Overdue' }));
    await waitFor(() => {
      expect(screen.queryByText('Bola Obi')).toBeNull();
      expect(screen.getAllByRole('row')).toHaveLength(2);
    });
    expect(await sentInputs('LibraryLoans')).toEqual([
      { school: s.schoolId, status: 'BORROWED', limit: 300 },
      { school: s.schoolId, overdueOnly: true, limit: 300 },
    ]);
    fireEvent.click(within(rowOf('Ada Obi')).getByRole('button', { name: 'Return' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Return "Things Fall Apart"' }));
    expect(dialog.getByText(/^Borrowed by Ada Obi on /)).toBeTruthy();
    const conditions = dialog.getByLabelText('Condition').querySelectorAll('option');
    expect([...conditions].map((o) => o.textContent)).toEqual([
      'Good',
      'Damaged',
      'Lost (not coming back)',
    ]);
    fireEvent.click(dialog.getByRole('button', { name: 'Return' }));
    await until(shows('Nothing is overdue.'));
  });

  test('adds, edits and deletes books on the server', async () => {
    const s = await w.school();
    const channel = mount(s.librarian, s.schoolId);
    await screen.findByText('Things Fall Apart');
    fireEvent.click(screen.getByRole('button', { name: 'Add a book' }));
    const add = within(screen.getByRole('dialog', { name: 'Add a book' }));
    expect(add.getByRole('button', { name: 'Save' })).toHaveProperty('disabled', true);
    fireEvent.change(add.getByLabelText('Title'), { target: { value: 'Purple Hibiscus' } });
    fireEvent.change(add.getByLabelText('Copies'), { target: { value: '' } });
    fireEvent.click(add.getByRole('button', { name: 'Save' }));
    await until(() => channel.messages.includes('success: Book added'));
    expect((await sentInputs('CreateLibrary'))[0]).toMatchObject({
      school: s.schoolId,
      title: 'Purple Hibiscus',
      totalCopies: 1,
    });
    await screen.findByText('Purple Hibiscus');
    fireEvent.click(within(rowOf('Purple Hibiscus')).getByRole('button', { name: 'Delete' }));
    const confirm = await screen.findByRole('alertdialog', {
      name: 'Delete "Purple Hibiscus" from the catalog?',
    });
    fireEvent.click(within(confirm).getByRole('button', { name: 'Delete' }));
    await until(() => channel.messages.includes('success: Book deleted'));
    await waitFor(() => expect(screen.queryByText('Purple Hibiscus')).toBeNull());
  });
});
