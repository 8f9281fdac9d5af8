// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { FakeTimers } from '@test/support/fakeTimers';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { SET_CONTINUITY_STATUS, START_CONTINUITY_INCIDENT } from '../api/continuityDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { SchoolMemoryPage, threadLine } from './SchoolMemoryPage';
import { SEARCH_DELAY_MS } from './useMemoryLists';

const suite = devserverSuite();
afterEach(() => cleanup());

const TOM = 'e0000000000000000000000b';
const entry = (fields: Record<string, unknown>) => ({
  kind: 'PROBLEM',
  body: '<p>It happened again.</p>',
  tags: ['power'],
  visibility: 'ALL_STAFF',
  occurredAt: '2026-02-01T09:00:00.000Z',
  author: { model: 'System', id: null, name: null },
  collected: true,
  links: [],
  history: [],
  ...fields,
});

async function school(entries: object[]) {
  const s = await suite.server.seed({
    teachers: [{ id: TOM, email: 'tom@school.test', firstName: 'Tom', lastName: 'Eze' }],
  });
  await suite.server.control('POST', '/seed', {
    schoolId: s.school.id,
    records: { memory_entries: entries },
  });
  return { admin: s.school.token, teacher: s.teachers[0].token };
}

const entryReads = async () => (await suite.server.requests('MemoryEntries')).length;

describe('a recurring problem in words', () => {
  it.each([
    [{ count: 3, occurrences: 3, tried: 1 }, '3 entries (3 times it happened, 1 thing tried)'],
    [{ count: 3, occurrences: 1, tried: 2 }, '3 entries (1 time it happened, 2 things tried)'],
  ])('%j reads "%s · …"', (counts, text) => {
    const line = threadLine({
      key: 'k',
      title: 't',
      latestResult: null,
      firstAt: '2026-02-01',
      lastAt: '2026-03-01',
      ...counts,
    });
    expect(line).toBe(`${text} · 01 Feb 2026 to 01 Mar 2026`);
  });
});

describe('the School Memory page', { timeout: 120_000 }, () => {
  it('reads the search once after the last key and a kind at once; pinned entries come first', async () => {
    const { admin } = await school([
      entry({ title: 'Generator failed', pinned: true }),
      entry({ title: 'Buy a second generator', kind: 'DECISION' }),
      entry({ title: 'Flooded car park', tags: ['rain'] }),
    ]);
    const timers = new FakeTimers();
    mountServerPage(suite, admin, <SchoolMemoryPage timers={timers} />);
    await until(shows('Flooded car park'));
    expect(screen.getByRole('heading', { name: 'Read this first' })).toBeTruthy();
    expect(
      within(screen.getByRole('list', { name: 'Read this first' })).getByText('Generator failed'),
    ).toBeTruthy();
    expect(shows("· from the school's records")()).toBe(true);
    expect(await entryReads()).toBe(1);

    const box = screen.getByPlaceholderText('Search titles, text and tags');
    for (const text of ['g', 'ge', 'gen']) {
      fireEvent.change(box, { target: { value: text } });
      await timers.advance(SEARCH_DELAY_MS - 50);
    }
    expect(await entryReads()).toBe(1);
    await timers.advance(50);
    await until(async () => (await entryReads()) === 2);
    await until(() => !shows('Flooded car park')());
    const [, search] = await suite.server.requests('MemoryEntries');
    expect(search.variables).toEqual({ search: 'gen', kind: null, tag: null, limit: 200 });

    fireEvent.change(screen.getByLabelText('Kind'), { target: { value: 'DECISION' } });
    await until(async () => (await entryReads()) === 3);
    await until(() => !shows('Generator failed')());
    expect(shows('Buy a second generator')()).toBe(true);
    fireEvent.change(box, { target: { value: 'nothing like it' } });
    await timers.advance(SEARCH_DELAY_MS);
    await until(shows('Nothing matches.'));
  });

  it('offers a non-lead no pin or visibility and sends no visibility when they write', async () => {
    const { teacher } = await school([entry({ title: 'Generator failed' })]);
    const channel = mountServerPage(suite, teacher, <SchoolMemoryPage />);
    await until(shows('Generator failed'));
    fireEvent.click(screen.getByRole('button', { name: /Generator failed/ }));
    const view = await screen.findByRole('dialog', { name: 'Generator failed' });
    expect(within(view).queryByRole('button', { name: 'Pin: read this first' })).toBeNull();
    expect(within(view).queryByRole('button', { name: 'Keep to admin and leads' })).toBeNull();
    expect(within(view).queryByRole('button', { name: 'Change' })).toBeNull();
    fireEvent.click(within(view).getByRole('button', { name: 'Close' }));

    fireEvent.click(screen.getByRole('button', { name: 'Write an entry' }));
    const form = await screen.findByRole('dialog', { name: 'Save to School Memory' });
    expect(within(form).queryByLabelText('Who can see it')).toBeNull();
    fireEvent.change(within(form).getByLabelText('Title'), { target: { value: 'Check fuel' } });
    fireEvent.change(within(form).getByLabelText('Tags', { exact: false }), {
      target: { value: 'power, , fuel ' },
    });
    fireEvent.click(within(form).getByRole('button', { name: 'Save' }));
    await until(() => channel.messages.includes('success: Saved to School Memory'));
    const [saved] = await suite.server.requests('SaveMemoryEntry');
    const input = (saved.variables as { input: Record<string, unknown> }).input;
    expect(input).not.toHaveProperty('visibility');
    expect(input).toMatchObject({
      id: null,
      kind: 'NOTE',
      title: 'Check fuel',
      tags: ['power', 'fuel'],
    });
    await until(shows('Check fuel'));
  });

  it('adds what was tried to a thread, and a change of an entry from the thread sends no thread', async () => {
    const thread = { threadKey: 'gen' };
    const { admin } = await school([
      entry({ title: 'Generator failed', ...thread }),
      entry({ title: 'Generator failed again', occurredAt: '2026-02-08T09:00:00.000Z', ...thread }),
    ]);
    const channel = mountServerPage(suite, admin, <SchoolMemoryPage />);
    await until(shows('Recurring problems (1)'));
    fireEvent.click(screen.getByRole('tab', { name: 'Recurring problems (1)' }));
    fireEvent.click(await screen.findByRole('button', { name: /Generator failed/ }));
    await until(shows('This has happened 2 times; 0 things have been tried.'));

    fireEvent.click(screen.getByRole('button', { name: 'Add what was tried' }));
    const form = await screen.findByRole('dialog', { name: 'Save to School Memory' });
    expect((within(form).getByLabelText('Title') as HTMLInputElement).value).toBe(
      'Tried for: Generator failed',
    );
    fireEvent.change(within(form).getByLabelText('How it turned out', { exact: false }), {
      target: { value: 'Worked for a week' },
    });
    fireEvent.click(within(form).getByRole('button', { name: 'Save' }));
    await until(shows('How it turned out: Worked for a week'));
    const [added] = await suite.server.requests('SaveMemoryEntry');
    expect((added.variables as { input: object }).input).toMatchObject({
      kind: 'INTERVENTION',
      threadKey: 'gen',
      result: 'Worked for a week',
    });

    fireEvent.click(screen.getByRole('button', { name: 'Tried for: Generator failed' }));
    const view = await screen.findByRole('dialog', { name: 'Tried for: Generator failed' });
    fireEvent.click(within(view).getByRole('button', { name: 'Change' }));
    const change = await screen.findByRole('dialog', { name: 'Change entry' });
    fireEvent.change(within(change).getByLabelText('Title'), { target: { value: 'Serviced it' } });
    fireEvent.click(within(change).getByRole('button', { name: 'Save' }));
    await until(
      () => channel.messages.filter((m) => m.endsWith('Saved to School Memory')).length === 2,
    );
    const [, changed] = await suite.server.requests('SaveMemoryEntry');
    const input = (changed.variables as { input: Record<string, unknown> }).input;
    expect(input).not.toHaveProperty('threadKey');
    expect(input).not.toHaveProperty('about');
    await until(shows('Show earlier versions (1)'));
    fireEvent.click(screen.getByRole('button', { name: 'Show earlier versions (1)' }));
    expect(shows("Before Admin's change on")()).toBe(true);
  });

  it('says why a thread could not be read instead of loading for ever', async () => {
    const thread = { threadKey: 'gen' };
    const { admin } = await school([
      entry({ title: 'Generator failed', ...thread }),
      entry({ title: 'Generator failed again', ...thread }),
    ]);
    await suite.server.control('POST', '/fail', {
      operation: 'MemoryThread',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The thread could not be read.',
    });
    mountServerPage(suite, admin, <SchoolMemoryPage />);
    fireEvent.click(await screen.findByRole('tab', { name: 'Recurring problems (1)' }));
    fireEvent.click(await screen.findByRole('button', { name: /Generator failed/ }));
    await until(shows('The thread could not be read.'));
    expect(shows('Loading…')()).toBe(false);
  });

  it('shows a refused access read where the entries would be', async () => {
    const { admin } = await school([]);
    await suite.server.control('POST', '/fail', {
      operation: 'MyMemoryAccess',
      code: 'FORBIDDEN',
      message: 'School Memory is not open to you.',
    });
    mountServerPage(suite, admin, <SchoolMemoryPage />);
    await until(shows('School Memory is not open to you.'));
    expect(await entryReads()).toBe(0);
  });
  it('lists an incident the school closed as the server collected it, for the admin and leads', async () => {
    const { admin, teacher } = await school([]);
    const { client } = suite.client(admin);
    const started = await mutateOrThrow(client, START_CONTINUITY_INCIDENT, {
      input: { kinds: ['POWER'], title: 'Power cut in the exam hall', note: '', affected: null },
    });
    await mutateOrThrow(client, SET_CONTINUITY_STATUS, {
      id: started.startContinuityIncident.id,
      status: 'CLOSED',
      summary: 'The generator ran the hall lights until the power came back.',
    });
    mountServerPage(suite, admin, <SchoolMemoryPage />);
    await until(shows('Power cut in the exam hall'));
    expect(shows("· from the school's records")()).toBe(true);
    expect(
      shows('How it turned out: The generator ran the hall lights until the power came back.')(),
    ).toBe(true);
    cleanup();

    // Kept to the admin and leads: a teacher without a lead's permission has nothing yet.
    mountServerPage(suite, teacher, <SchoolMemoryPage />);
    await until(shows('Nothing in School Memory yet.'));
  });
});
