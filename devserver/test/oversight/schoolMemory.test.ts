/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  DELETE_MEMORY_ENTRY,
  MEMORY_FOR_ITEM,
  MY_MEMORY_ACCESS,
  PIN_MEMORY_ENTRY,
  SAVE_MEMORY_ENTRY,
  SET_MEMORY_ENTRY_VISIBILITY,
} from '../../../web/src/sync/operations/schoolMemoryDocuments.js';
import {
  MEMORY_ENTRIES,
  MEMORY_TAGS,
  MEMORY_THREAD,
  MEMORY_THREADS,
} from '../../../web/src/features/oversight/api/schoolMemoryDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

const LEAD = 'e0000000000000000000000a';
const TEACHER = 'e0000000000000000000000b';
const ITEM = '80000000000000000000000a';
const SAME_KIND = '80000000000000000000000b';
const COLLECTED = '60000000000000000000000a';
const SHARED = '60000000000000000000000b';

const entry = (fields: Record<string, unknown>) => ({
  kind: 'PROBLEM',
  title: 'Generator failed',
  body: '<p>The <b>generator</b> stopped at 10.</p>',
  tags: ['power'],
  visibility: 'ALL_STAFF',
  occurredAt: '2026-02-01T09:00:00.000Z',
  author: { model: 'System', id: null, name: null },
  links: [],
  history: [],
  ...fields,
});

describe('School Memory on the server', () => {
  const s = useServer();

  async function school() {
    const seeded = (await s.client.seed({
      teachers: [
        {
          id: LEAD,
          email: 'lead@school.test',
          firstName: 'Lara',
          lastName: 'Obi',
          permissions: ['VIEW_REPORTS'],
        },
        { id: TEACHER, email: 'tom@school.test', firstName: 'Tom', lastName: 'Eze' },
      ],
      records: {
        ops_items: [
          {
            id: ITEM,
            kind: 'POWER_CUT',
            target: { kind: 'MAINTENANCE', id: null },
            status: 'RESOLVED',
          },
          {
            id: SAME_KIND,
            kind: 'POWER_CUT',
            target: { kind: 'MAINTENANCE', id: null },
            status: 'OPEN',
          },
        ],
        memory_entries: [
          entry({
            id: COLLECTED,
            collected: true,
            visibility: 'LEADS',
            title: 'Power cut in exams',
            tags: ['exams', 'power'],
            links: [{ model: 'OpsItem', id: ITEM, label: 'Power cut' }],
          }),
          entry({ id: SHARED, kind: 'DECISION', title: 'Buy a second generator', tags: ['Power'] }),
        ],
      },
    })) as any;
    const token = (id: string) => seeded.teachers.find((t: any) => t.id === id).token as string;
    const gql = (
      document: any,
      variables: Record<string, unknown> = {},
      as = seeded.school.token,
    ) => s.client.gql(print(document), variables, as);
    return { gql, lead: token(LEAD), teacher: token(TEACHER) };
  }

  const titles = (answer: any) => answer.data.memoryEntries.map((e: any) => e.title);

  it('shows entries kept to leads only to leads, searches words and tags, and lists tags once', async () => {
    const { gql, lead, teacher } = await school();
    const access = async (as: string) =>
      ((await gql(MY_MEMORY_ACCESS, {}, as)).data as any).myMemoryAccess;
    expect(await access(lead)).toEqual({ isAdmin: false, isLead: true });
    expect(await access(teacher)).toEqual({ isAdmin: false, isLead: false });

    expect(titles(await gql(MEMORY_ENTRIES, { limit: 200 }, teacher))).toEqual([
      'Buy a second generator',
    ]);
    expect(titles(await gql(MEMORY_ENTRIES, { search: 'GENERATOR exams' }, lead))).toEqual([
      'Power cut in exams',
    ]);
    expect(titles(await gql(MEMORY_ENTRIES, { kind: 'DECISION' }, lead))).toEqual([
      'Buy a second generator',
    ]);
    expect(titles(await gql(MEMORY_ENTRIES, { tag: 'exams' }, teacher))).toEqual([]);
    const first = (await gql(MEMORY_ENTRIES, { search: 'second' }, lead)).data as any;
    expect(first.memoryEntries[0]).toMatchObject({
      kindLabel: 'Decision',
      excerpt: 'The generator stopped at 10.',
      canEdit: false,
    });
    expect(((await gql(MEMORY_TAGS, {}, lead)).data as any).memoryTags).toEqual(['exams', 'power']);
    expect(((await gql(MEMORY_TAGS, {}, teacher)).data as any).memoryTags).toEqual(['Power']);
    expect(codeOf(await gql(DELETE_MEMORY_ENTRY, { id: COLLECTED }, teacher))).toBe('FORBIDDEN');
  });

  it('writes an entry about an item into the thread of the same problem, and keeps versions', async () => {
    const { gql, teacher, lead } = await school();
    const saved = await gql(
      SAVE_MEMORY_ENTRY,
      {
        input: {
          kind: 'INTERVENTION',
          title: 'Moved exams to the hall',
          body: '<p>Hall has daylight</p>',
          tags: [' exams ', '', 'exams'],
          result: 'Worked',
          about: { model: 'OpsItem', id: SAME_KIND, label: 'Power cut again' },
        },
      },
      teacher,
    );
    expect(saved.errors).toBeUndefined();
    const mine = (saved.data as any).saveMemoryEntry;
    expect(mine).toMatchObject({
      visibility: 'ALL_STAFF',
      tags: ['exams'],
      canEdit: true,
      author: { model: 'Teacher', name: 'Tom Eze' },
      links: [{ model: 'OpsItem', id: SAME_KIND, label: 'Power cut again' }],
    });
    expect(mine.threadKey).toBeTruthy();

    const threads = ((await gql(MEMORY_THREADS, {}, lead)).data as any).memoryThreads;
    expect(threads).toEqual([
      expect.objectContaining({ count: 2, occurrences: 1, tried: 1, latestResult: 'Worked' }),
    ]);
    // The teacher does not see the entry kept to leads, so no thread of two is there for them.
    expect(((await gql(MEMORY_THREADS, {}, teacher)).data as any).memoryThreads).toEqual([]);
    const hint = ((await gql(MEMORY_FOR_ITEM, { model: 'OpsItem', id: ITEM }, lead)).data as any)
      .memoryForItem;
    expect(hint.entries.map((e: any) => e.title)).toEqual([
      'Power cut in exams',
      'Moved exams to the hall',
    ]);
    expect(hint.note).toBe('This has happened 1 time; 1 thing has been tried.');
    const none = await gql(MEMORY_FOR_ITEM, { model: 'OpsItem', id: '80000000000000000000000f' });
    expect((none.data as any).memoryForItem).toBeNull();

    const changed = await gql(
      SAVE_MEMORY_ENTRY,
      {
        input: { id: mine.id, kind: 'INTERVENTION', title: 'Exams in the hall', body: '<p>x</p>' },
      },
      teacher,
    );
    const after = (changed.data as any).saveMemoryEntry;
    expect(after.threadKey).toBe(mine.threadKey);
    expect(after.history).toEqual([
      expect.objectContaining({ title: 'Moved exams to the hall', byName: 'Tom Eze' }),
    ]);
    const thread = ((await gql(MEMORY_THREAD, { key: mine.threadKey }, lead)).data as any)
      .memoryThread;
    expect(thread.entries.map((e: any) => e.title)).toEqual([
      'Power cut in exams',
      'Exams in the hall',
    ]);
    expect((await gql(DELETE_MEMORY_ENTRY, { id: mine.id })).data).toEqual({
      deleteMemoryEntry: true,
    });
    expect(titles(await gql(MEMORY_ENTRIES, { search: 'hall' }))).toEqual([]);
  });

  it('lets only leads pin and set visibility, and refuses bad input without writing', async () => {
    const { gql, teacher, lead } = await school();
    const teacherPins = await gql(PIN_MEMORY_ENTRY, { id: SHARED, pinned: true }, teacher);
    expect(codeOf(teacherPins)).toBe('FORBIDDEN');
    const picked = await gql(
      SAVE_MEMORY_ENTRY,
      { input: { kind: 'NOTE', title: 'Mine', body: '', visibility: 'LEADS' } },
      teacher,
    );
    expect(codeOf(picked)).toBe('FORBIDDEN');
    for (const input of [
      { kind: 'GOSSIP', title: 'x', body: '' },
      { kind: 'NOTE', title: '   ', body: '' },
      { kind: 'NOTE', title: 'x'.repeat(201), body: '' },
      { kind: 'NOTE', title: 'x', body: '', result: 'r'.repeat(501) },
      { kind: 'NOTE', title: 'x', body: '', threadKey: 'no-such-thread' },
    ])
      expect(codeOf(await gql(SAVE_MEMORY_ENTRY, { input }, lead))).toBe('BAD_USER_INPUT');
    expect(titles(await gql(MEMORY_ENTRIES, {}, lead))).toHaveLength(2);

    const pinned = await gql(PIN_MEMORY_ENTRY, { id: COLLECTED, pinned: true }, lead);
    expect((pinned.data as any).pinMemoryEntry.pinned).toBe(true);
    const shown = await gql(
      SET_MEMORY_ENTRY_VISIBILITY,
      { id: COLLECTED, visibility: 'ALL_STAFF' },
      lead,
    );
    expect((shown.data as any).setMemoryEntryVisibility.visibility).toBe('ALL_STAFF');
    expect(titles(await gql(MEMORY_ENTRIES, {}, teacher))).toEqual([
      'Power cut in exams',
      'Buy a second generator',
    ]);
  });
});
