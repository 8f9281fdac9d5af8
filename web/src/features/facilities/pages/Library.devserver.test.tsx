// @vitest-environment page
import { cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { until } from '@test/support/serverPageWorld';
import { dateFieldText } from '@/ui/dates/dateFieldText';
import { dueDateAfter } from '../library/libraryRules';
import { address, ID, libraryWorld, toastSaid } from './libraryWorld';

vi.setConfig({ testTimeout: 60_000 });

const suite = pageServerSuite();
const w = libraryWorld(suite);

const bookItem = (title: string) => screen.getByRole('listitem', { name: title });
const queued = () =>
  DB._getDb()!.select<{ store_name: string; record_id: string }>(
    'SELECT store_name, record_id FROM sync_log ORDER BY store_name, record_id',
  );

describe('the library catalogue', () => {
  test('reads loans as overdue only when due before today, on the list and on the book page', async () => {
    const s = await w.school();
    w.synced(s);
    await screen.findByText('Things Fall Apart');
    const tfa = within(await waitFor(() => bookItem('Things Fall Apart')));
    expect(tfa.getByText('1/3 available')).toBeTruthy();
    expect(tfa.getByText('1 overdue')).toBeTruthy();
    expect(tfa.getByText('Chinua Achebe · Fiction')).toBeTruthy();
    const loans = within(tfa.getByRole('list', { name: 'Loans of Things Fall Apart' }));
    const rows = loans.getAllByRole('listitem').map((li) => li.textContent ?? '');
    expect(rows.find((r) => r.startsWith('Ada Obi JS2-014 due'))).toContain('Overdue');
    expect(rows.find((r) => r.startsWith('Bola Obi JS1-020 due'))).not.toContain('Overdue');
    expect(rows).toHaveLength(2);
    expect(screen.getByRole('tab', { name: 'On loan (2)' })).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'Overdue (1)' }));
    await waitFor(() => expect(screen.queryByText('Arrow of God')).toBeNull());
    expect(screen.getByText('Things Fall Apart')).toBeTruthy();

    fireEvent.click(screen.getByRole('link', { name: 'Things Fall Apart' }));
    const list = within(await screen.findByRole('list', { name: 'Loans' }));
    const statuses = list.getAllByRole('listitem').map((li) => {
      const [name, status] = li.querySelectorAll('strong, span > span');
      return `${name.textContent}: ${status.textContent}`;
    });
    expect(statuses.sort()).toEqual([
      'Ada Obi: Overdue',
      'Bola Obi: On loan',
      'Obinna Eze: Returned',
    ]);
    const figures = within(screen.getByLabelText('Book figures'));
    expect(figures.getByText('Overdue').previousSibling?.textContent).toBe('1');
    expect(figures.getByText('Times borrowed').previousSibling?.textContent).toBe('3');
  });

  test('lends to a student found by every word of the search, then brings the loan in', async () => {
    const s = await w.school();
    const world = await w.synced(s);
    const sun = within(await waitFor(() => bookItem('Half of a Yellow Sun')));
    fireEvent.click(sun.getByRole('button', { name: 'Borrow' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Borrow "Half of a Yellow Sun"' }));
    expect((dialog.getByLabelText('Due date') as HTMLInputElement).value).toBe(
      dateFieldText('date', dueDateAfter(new Date())),
    );
    const search = dialog.getByPlaceholderText('Search a student by name or ID…');
    fireEvent.change(search, { target: { value: 'zz' } });
    expect(dialog.getByText('No student matches "zz".')).toBeTruthy();
    fireEvent.change(search, { target: { value: 'obi js2' } });
    const found = within(
      await waitFor(() => dialog.getByRole('list', { name: 'Matching borrowers' })),
    );
    expect(found.getAllByRole('button').map((b) => b.textContent)).toEqual(['Ada Obi JS2-014']);
    expect(dialog.getByRole('button', { name: 'Confirm loan' })).toHaveProperty('disabled', true);
    fireEvent.click(found.getByRole('button'));
    const before = (await w.requests(/^(BorrowBook|GetBookLoanChanges)$/)).length;
    fireEvent.click(dialog.getByRole('button', { name: 'Confirm loan' }));
    await until(toastSaid(world, 'Loan recorded'));
    const [made] = (await w.serverRecords('book_loans', s.schoolId)).filter(
      (l) => l.book === ID.sun,
    );
    expect(made).toMatchObject({
      borrower: { id: ID.ada, model: 'STUDENT' },
      dueDate: `${dueDateAfter(new Date())}T12:00:00.000Z`,
      status: 'BORROWED',
    });
    // The loan is sent, then pulled back; the server's notice of the change may bring a second
    // pull beside the page's own.
    const sent = (await w.requests(/^(BorrowBook|GetBookLoanChanges)$/)).slice(before);
    expect(sent[0]).toBe('BorrowBook');
    expect(sent.slice(1)).toContain('GetBookLoanChanges');
    expect(new Set(sent.slice(1))).toEqual(new Set(['GetBookLoanChanges']));
    await waitFor(() =>
      expect(within(bookItem('Half of a Yellow Sun')).getByText('1/2 available')).toBeTruthy(),
    );
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  test('a staff member is found by e-mail, and switching the kind clears the choice', async () => {
    const s = await w.school();
    await w.synced(s);
    const sun = within(await waitFor(() => bookItem('Half of a Yellow Sun')));
    fireEvent.click(sun.getByRole('button', { name: 'Borrow' }));
    const dialog = within(screen.getByRole('dialog'));
    fireEvent.change(dialog.getByLabelText('Borrower type'), { target: { value: 'STAFF' } });
    fireEvent.change(dialog.getByPlaceholderText('Search a staff member by name or ID…'), {
      target: { value: 'books@' },
    });
    // The staff list is read from this computer's copy after the dialog opens.
    const found = within(
      await waitFor(() => dialog.getByRole('list', { name: 'Matching borrowers' })),
    );
    expect(found.getByRole('button').textContent).toBe('Bisi Ola books@school.test');
    fireEvent.click(found.getByRole('button'));
    expect(
      within(dialog.getByRole('group', { name: 'Borrower' })).getByText('Bisi Ola'),
    ).toBeTruthy();
    fireEvent.change(dialog.getByLabelText('Borrower type'), { target: { value: 'STUDENT' } });
    expect(dialog.queryByRole('group', { name: 'Borrower' })).toBeNull();
    expect(
      (dialog.getByPlaceholderText('Search a student by name or ID…') as HTMLInputElement).value,
    ).toBe('');
  });

  test('no copy free, or offline: Borrow, Return and Delete cannot be pressed', async () => {
    const s = await w.school();
    await w.synced(s);
    const arrow = within(await waitFor(() => bookItem('Arrow of God')));
    expect(arrow.getByRole('button', { name: 'Borrow' })).toHaveProperty('disabled', true);
    expect(await arrow.findByRole('button', { name: 'Return' })).toHaveProperty('disabled', false);
    fireEvent.click(arrow.getByRole('link', { name: 'Arrow of God' }));
    const del = await screen.findByRole('button', { name: 'Delete' });
    expect(del).toHaveProperty('disabled', true);
    expect(del.getAttribute('title')).toBe('Copies are out on loan. Record their return first.');

    w.mount(s, '/admin/assets/library', { online: false });
    await screen.findAllByText('Half of a Yellow Sun');
    const sun = within(screen.getAllByRole('listitem', { name: 'Half of a Yellow Sun' }).pop()!);
    expect(sun.getByRole('button', { name: 'Borrow' })).toHaveProperty('disabled', true);
    const tfa = within(screen.getAllByRole('listitem', { name: 'Things Fall Apart' }).pop()!);
    // The loans are read apart from the books and may be shown after them.
    for (const b of await tfa.findAllByRole('button', { name: 'Return' }))
      expect(b).toHaveProperty('disabled', true);
  });

  test('a copy returned as lost is marked lost on the server', async () => {
    const s = await w.school();
    const world = await w.synced(s);
    const arrow = within(await waitFor(() => bookItem('Arrow of God')));
    fireEvent.click(await arrow.findByRole('button', { name: 'Return' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Return "Arrow of God"' }));
    expect(dialog.getByText('Obinna Eze · SS1-003 · Student')).toBeTruthy();
    fireEvent.change(dialog.getByLabelText('Condition'), { target: { value: 'LOST' } });
    fireEvent.change(dialog.getByLabelText('Notes'), { target: { value: '  left on a bus ' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Mark as lost' }));
    await until(toastSaid(world, 'Book marked as lost'));
    const [lost] = (await w.serverRecords('book_loans', s.schoolId)).filter(
      (l) => l.book === ID.arrow,
    );
    expect(lost).toMatchObject({
      status: 'LOST',
      conditionOnReturn: 'LOST',
      notes: 'left on a bus',
    });
    await waitFor(() =>
      expect(within(bookItem('Arrow of God')).queryByRole('button', { name: 'Return' })).toBeNull(),
    );
  });

  test('edits check the title and copies before saving', async () => {
    const s = await w.school();
    const world = await w.synced(s, `/admin/assets/library/edit/${ID.tfa}`);
    const copies = (await screen.findByLabelText('Copies')) as HTMLInputElement;
    expect(copies.value).toBe('3');
    const save = () => fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    const cases: Array<[Record<string, string>, string]> = [
      [{ 'Title *': '  ' }, "Enter the book's title."],
      [
        { 'Title *': 'Things Fall Apart', Copies: '1.5' },
        'Copies must be a whole number, 1 or more.',
      ],
      [{ Copies: '0' }, 'Copies must be a whole number, 1 or more.'],
      [{ Copies: '1' }, "2 copies are out on loan, so there can't be fewer copies than that."],
    ];
    for (const [fields, message] of cases) {
      for (const [label, value] of Object.entries(fields))
        fireEvent.change(screen.getByLabelText(label), { target: { value } });
      save();
      await until(toastSaid(world, message));
    }
    expect(await w.requests(/^UpdateLibrary$/)).toEqual([]);
    fireEvent.change(screen.getByLabelText('Copies'), { target: { value: '2' } });
    fireEvent.change(screen.getByLabelText('Year'), { target: { value: '1958' } });
    save();
    await until(toastSaid(world, 'Book updated'));
    const [book] = (await w.serverRecords('library_books', s.schoolId)).filter(
      (b) => b.id === ID.tfa,
    );
    expect(book).toMatchObject({ totalCopies: 2, publicationYear: 1958 });
    expect(await screen.findByText('1958')).toBeTruthy();
  });

  test('a delete goes to the server and removes the row here without queueing it', async () => {
    const s = await w.school();
    const world = await w.synced(s, `/admin/assets/library/${ID.sun}`);
    fireEvent.click(await screen.findByRole('button', { name: 'Delete' }));
    fireEvent.click(screen.getByRole('button', { name: 'Yes, delete this book' }));
    await until(toastSaid(world, 'Half of a Yellow Sun deleted'));
    await waitFor(() => expect(address()).toBe('/admin/assets/library'));
    expect(await DB.get('library_books', ID.sun)).toBeFalsy();
    expect(await queued()).toEqual([]);
    expect((await w.serverRecords('library_books', s.schoolId)).map((b) => b.id)).not.toContain(
      ID.sun,
    );
  });

  test('offline, a new book is kept here, queued, and its page follows it to the server id', async () => {
    const s = await w.school();
    await w.synced(s, '/admin/assets/library/new', { online: false });
    const dialog = within(await screen.findByRole('dialog', { name: 'Add a book' }));
    expect(dialog.getByRole('button', { name: 'Add book' })).toHaveProperty('disabled', true);
    fireEvent.change(dialog.getByLabelText('Title *'), { target: { value: ' Purple Hibiscus ' } });
    fireEvent.change(dialog.getByLabelText('Copies'), { target: { value: 'x' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Add book' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    const rows = await DB._getDb()!.select<{ id: string; status: string; total_copies: number }>(
      "SELECT id, status, total_copies FROM library_books WHERE title = 'Purple Hibiscus'",
    );
    expect(rows).toEqual([{ id: expect.any(String), status: 'ACTIVE', total_copies: 1 }]);
    const tempId = rows[0].id;
    expect(await queued()).toEqual([{ store_name: 'library_books', record_id: tempId }]);
    expect(screen.getByText('Purple Hibiscus')).toBeTruthy();

    cleanup();
    const world = w.mount(s, `/admin/assets/library/${tempId}`);
    await screen.findByRole('heading', { name: 'Purple Hibiscus' });
    await w.syncAll(world, ['library_books']);
    await waitFor(() => expect(address()).not.toBe(`/admin/assets/library/${tempId}`));
    const [made] = (await w.serverRecords('library_books', s.schoolId)).filter(
      (b) => b.title === 'Purple Hibiscus',
    );
    expect(address()).toBe(`/admin/assets/library/${made.id}`);
    expect(await screen.findByRole('heading', { name: 'Purple Hibiscus' })).toBeTruthy();
  });

  test('the add route opens the add form, also when reached from the catalogue', async () => {
    const s = await w.school();
    await w.synced(s);
    await screen.findByText('Things Fall Apart');
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.click(screen.getByRole('link', { name: 'To the add route' }));
    const dialog = within(await screen.findByRole('dialog', { name: 'Add a book' }));
    expect(dialog.getByLabelText('Title *')).toBeTruthy();
  });

  test.each([
    ['/admin/assets/library/b1000000000000000000000f', 'Book'],
    ['/admin/assets/library/edit/b1000000000000000000000f', 'Edit book'],
  ])(
    '%s for a book not kept here says so under its title, with nothing to act on',
    async (path, title) => {
      const s = await w.school();
      await w.synced(s, path);
      expect(await screen.findByText('This book could not be found on this device.')).toBeTruthy();
      expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(title);
      expect(screen.queryByRole('button')).toBeNull();
    },
  );

  test('figures come from the server online and are counted here offline', async () => {
    const s = await w.school();
    await w.synced(s);
    const figure = (label: string) =>
      within(screen.getAllByLabelText('Library figures').pop()!).getByText(label).previousSibling
        ?.textContent;
    // Only the server's figures name the most borrowed books.
    expect(await screen.findByText('Things Fall Apart · 3×')).toBeTruthy();
    expect(await w.requests(/^GetLibraryStats$/)).toEqual(['GetLibraryStats']);
    expect(figure('Titles')).toBe('3');
    expect(figure('On loan')).toBe('3');

    w.mount(s, '/admin/assets/library', { online: false });
    await waitFor(() => expect(screen.getAllByLabelText('Library figures')).toHaveLength(2));
    // Books and loans are read from this computer one after the other: wait for both counts.
    await waitFor(() =>
      expect({
        titles: figure('Titles'),
        available: figure('Available copies'),
        onLoan: figure('On loan'),
        overdue: figure('Overdue'),
      }).toEqual({ titles: '3', available: '3', onLoan: '3', overdue: '1' }),
    );
    expect(await w.requests(/^GetLibraryStats$/)).toEqual(['GetLibraryStats']);
  });
});
