// @vitest-environment page
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import { lockedError } from '../../db/errors';
import type { SqlBridge } from '@test/sqlbridge';
import {
  HeldClient,
  hookWorld,
  openPageDb,
  SUBJECTS_SYNC,
  type HookWorld,
} from '@test/support/hookHarness';
import { useOfflineSave } from './useOfflineSave';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

let seq = 0;
const newId = (what: string) => `${what}_${Date.now()}_${++seq}`;

function mount(
  online: boolean,
  reload?: () => void,
): { world: HookWorld; hook: ReturnType<typeof useOfflineSave> } {
  const world = hookWorld({ online });
  const { result } = renderHook(() => useOfflineSave({ store: 'subjects', reload }), {
    wrapper: ({ children }) => world.wrapAll(children),
  });
  return {
    world,
    get hook() {
      return result.current;
    },
  };
}

async function queued(recordId: string) {
  return (await DB.getPendingChanges('subjects', 500)).filter((c) => c.recordId === recordId);
}

describe('save', () => {
  test('offline with an id: the row is dirty, its change waits in the queue, the user is told', async () => {
    const reload = vi.fn();
    const m = mount(false, reload);
    const id = newId('sub');
    let answer: unknown;
    await act(async () => {
      answer = await m.hook.save({
        mutate: async () => ({ data: {} }),
        localRecord: { id, name: 'Further Maths', category: 'CORE', type: 'GENERAL' },
      });
    });
    expect(answer).toMatchObject({ id, name: 'Further Maths' });
    expect(await DB.get('subjects', id)).toMatchObject({ name: 'Further Maths', isDirty: 1 });
    expect((await queued(id)).map((c) => c.operation)).toEqual(['update']);
    expect(reload).toHaveBeenCalledTimes(1);
    expect(m.world.toasts).toEqual([
      ['success', "Saved — offline, will sync when you're back online"],
    ]);
  });

  test('offline without an id: refused, nothing written', async () => {
    const m = mount(false);
    const before = (await DB.getPage('subjects', 1, 0)).total;
    let answer: unknown;
    await act(async () => {
      answer = await m.hook.save({ localRecord: { name: 'No id' } });
    });
    expect(answer).toBe(false);
    expect((await DB.getPage('subjects', 1, 0)).total).toBe(before);
    expect(m.world.toasts).toEqual([['error', 'Could not save changes offline.']]);
  });

  test('online: the answer is stored clean; a server error is shown and nothing is stored', async () => {
    const m = mount(true);
    const id = newId('srv');
    await act(async () => {
      await m.hook.save({
        mutate: async () => ({ data: { createSubject: { id, name: 'Chemistry' } } }),
        pickRecord: (data) => data.createSubject as { id: string },
        successMessage: 'Chemistry added',
      });
    });
    expect(await DB.get('subjects', id)).toMatchObject({ name: 'Chemistry', isDirty: 0 });
    expect(await queued(id)).toEqual([]);
    let answer: unknown;
    await act(async () => {
      answer = await m.hook.save({
        mutate: async () => ({ errors: [{ message: 'A subject with that name exists.' }] }),
      });
      await m.hook.save({ mutate: async () => Promise.reject(new Error('Failed to fetch')) });
      await m.hook.save({ mutate: async () => ({ errors: [{}] }) });
    });
    expect(answer).toBe(false);
    expect(m.world.toasts).toEqual([
      ['success', 'Chemistry added'],
      ['error', 'A subject with that name exists.'],
      ['error', 'Failed to fetch'],
      ['error', 'Could not save changes.'],
    ]);
  });
  test('a pull under way that carries the copy from before the save does not replace the answer', async () => {
    const id = newId('race');
    await DB.put(
      'subjects',
      { id, name: 'Maths', updatedAt: '2026-01-05T08:00:00.000Z' } as never,
      { queue: false },
    );
    const client = new HeldClient();
    const world = hookWorld({ online: true, client, configs: [SUBJECTS_SYNC] });
    const { result } = renderHook(() => useOfflineSave({ store: 'subjects' }), {
      wrapper: ({ children }) => world.wrapAll(children),
    });
    // The server answered this pull before the save reached it; the answer arrives after.
    let pulled: Promise<unknown> = Promise.resolve();
    await act(async () => {
      pulled = world.engine().syncOne('subjects');
    });
    await waitFor(() => expect(client.queries.length).toBeGreaterThan(0));
    await act(async () => {
      await result.current.save({
        mutate: async () => ({
          data: {
            updateSubject: { id, name: 'Mathematics', updatedAt: '2026-01-05T09:00:00.000Z' },
          },
        }),
        pickRecord: (data) => data.updateSubject as { id: string },
      });
    });
    // The held page carries the copy from before the save; the pull asked for since the save
    // finds nothing newer.
    const stale = { id, name: 'Maths', updatedAt: '2026-01-05T08:30:00.000Z' };
    let answered = 0;
    let settled = false;
    void pulled.then(() => (settled = true));
    while (!settled) {
      await act(async () => {
        while (answered < client.queries.length)
          client.queries[answered].answer({
            subjectChanges: {
              items: answered++ === 0 ? [stale] : [],
              hasMore: false,
              cursor: null,
              lastSync: String(answered),
            },
          });
        await new Promise((resolve) => setTimeout(resolve, 20));
      });
    }
    expect(await pulled).toBe(true);
    expect(await DB.get('subjects', id)).toMatchObject({ name: 'Mathematics', isDirty: 0 });
  });
});

describe('saveMany', () => {
  test('online with one of three failing: "Saved — 1 failed" and the two kept clean', async () => {
    const m = mount(true);
    const ids = [newId('m'), newId('m'), newId('m')];
    let outcome: { succeeded: string[]; failed: string[] } | undefined;
    await act(async () => {
      outcome = await m.hook.saveMany({
        items: ids,
        mutateOne: async (id) =>
          id === ids[1]
            ? { errors: [{ message: 'no' }] }
            : { data: { saved: { id, name: `n ${id}` } } },
        pickRecord: (data) => data.saved as { id: string },
      });
    });
    expect(outcome).toEqual({ succeeded: [ids[0], ids[2]], failed: [ids[1]] });
    expect(await DB.getMany('subjects', ids).then((r) => r.map((s) => s.id))).toEqual([
      ids[0],
      ids[2],
    ]);
    expect(m.world.toasts).toEqual([['error', 'Saved — 1 failed']]);
  });

  test('offline: all queued with one write, or all failed when none has an id', async () => {
    const m = mount(false);
    const ids = [newId('o'), newId('o')];
    let outcome: unknown;
    await act(async () => {
      outcome = await m.hook.saveMany({
        items: ids,
        localRecordFor: (id) => ({ id, name: id }),
        successMessage: 'Classes updated',
      });
    });
    expect(outcome).toEqual({ succeeded: ids, failed: [] });
    expect(await queued(ids[1])).toHaveLength(1);
    await act(async () => {
      outcome = await m.hook.saveMany({ items: ['x'], localRecordFor: () => ({ name: 'x' }) });
    });
    expect(outcome).toEqual({ succeeded: [], failed: ['x'] });
    expect(m.world.toasts).toEqual([
      ['success', "Classes updated — offline, will sync when you're back online"],
      ['error', 'Could not save changes offline.'],
    ]);
  });
});

describe('removeRecord', () => {
  // A school keeps one subject of a name: each test's subject has its own.
  async function stored() {
    const id = newId('rm');
    await DB.put('subjects', { id, name: `Latin ${id}` }, { queue: false });
    return id;
  }

  test('online and removed by the server: the row goes, no delete is queued and unsent edits are settled', async () => {
    const m = mount(true);
    const id = newId('rm');
    // An edit made offline that has not been sent yet.
    await DB.put('subjects', { id, name: `Latin ${id}` }, { queue: true });
    expect((await queued(id)).map((c) => c.operation)).toEqual(['update']);
    let answer: unknown;
    await act(async () => {
      answer = await m.hook.removeRecord({
        id,
        mutate: async () => ({ data: { deleteSubject: { id } } }),
        successMessage: 'Subject removed',
      });
    });
    expect(answer).toBe(true);
    expect(await DB.get('subjects', id)).toBeNull();
    expect(await queued(id)).toEqual([]);
    expect((await DB.getSyncQueue('waiting')).filter((c) => c.recordId === id)).toEqual([]);
    expect(m.world.toasts).toEqual([['success', 'Subject removed']]);
  });

  test('online, answered NOT_FOUND: the row goes and the user reads "Removed"', async () => {
    const m = mount(true);
    const id = await stored();
    let answer: unknown;
    await act(async () => {
      answer = await m.hook.removeRecord({
        id,
        mutate: async () => ({
          errors: [{ message: 'Subject not found.', extensions: { code: 'NOT_FOUND' } }],
        }),
      });
    });
    expect(answer).toBe(true);
    expect(await DB.get('subjects', id)).toBeNull();
    expect(await queued(id)).toEqual([]);
    expect(m.world.toasts).toEqual([['success', 'Removed']]);
  });

  test('a FORBIDDEN answer worded "not found" removes nothing', async () => {
    const m = mount(true);
    const id = await stored();
    let answer: unknown;
    await act(async () => {
      answer = await m.hook.removeRecord({
        id,
        mutate: async () => ({
          errors: [
            { message: 'Teacher not found in your school', extensions: { code: 'FORBIDDEN' } },
          ],
        }),
      });
    });
    expect(answer).toBe(false);
    expect(await DB.get('subjects', id)).toMatchObject({ name: `Latin ${id}` });
    expect(await queued(id)).toEqual([]);
    expect(m.world.toasts).toEqual([['error', 'Teacher not found in your school']]);
  });

  test('offline: removed here and the delete queued', async () => {
    const m = mount(false);
    const id = await stored();
    await act(async () => {
      await m.hook.removeRecord({
        id,
        mutate: async () => ({ data: {} }),
        successMessage: 'Subject removed',
      });
    });
    expect(await DB.get('subjects', id)).toBeNull();
    expect((await queued(id)).map((c) => c.operation)).toEqual(['delete']);
    expect(m.world.toasts).toEqual([
      ['success', "Subject removed — offline, will sync when you're back online"],
    ]);
  });

  test('offline while locked: "Could not remove offline: …", false, nothing queued', async () => {
    const m = mount(false);
    const id = await stored();
    vi.spyOn(DB, 'remove').mockRejectedValue(lockedError());
    let answer: unknown;
    await act(async () => {
      answer = await m.hook.removeRecord({ id });
    });
    expect(answer).toBe(false);
    expect(await DB.get('subjects', id)).toMatchObject({ name: `Latin ${id}` });
    expect(await queued(id)).toEqual([]);
    expect(m.world.toasts).toEqual([
      ['error', `Could not remove offline: ${lockedError().message}`],
    ]);
  });
});
