import { describe, expect, it } from 'vitest';
import { coalesceChanges } from './coalesce';
import type { QueuedChange } from './types';

const SERVER = 'aaaaaaaaaaaaaaaaaaaaaaaa';
let n = 0;
function change(
  recordId: string,
  operation: QueuedChange['operation'],
  payload: Record<string, unknown> | null,
  sentCount = 0,
): QueuedChange {
  n += 1;
  return {
    changeId: `c${n}`,
    recordId,
    operation,
    payload,
    baseVersion: null,
    baseUpdatedAt: null,
    sentCount,
  };
}

describe('coalesceChanges', () => {
  it('lays two unsent edits of one record over each other, newer fields winning', () => {
    const a = change(SERVER, 'update', { name: 'A', note: 'old' });
    const b = change(SERVER, 'update', { note: 'new' });
    const plan = coalesceChanges([a, b]);
    expect(plan.toSend).toHaveLength(1);
    expect(plan.toSend[0].changeId).toBe(a.changeId);
    expect(plan.toSend[0].payload).toEqual({ name: 'A', note: 'new' });
    expect(plan.merges).toEqual([
      { changeId: a.changeId, payload: { name: 'A', note: 'new' }, others: [b.changeId] },
    ]);
  });

  it('sends nothing for a temporary record created and deleted before sending', () => {
    const plan = coalesceChanges([
      change('local_1', 'update', { a: 1 }),
      change('local_1', 'delete', null),
    ]);
    expect(plan.toSend).toEqual([]);
    expect(plan.cancelTempRecords).toEqual(['local_1']);
  });

  it('sends only the delete of a server record edited then deleted, closing the edit', () => {
    const edit = change(SERVER, 'update', { a: 1 });
    const del = change(SERVER, 'delete', null);
    const plan = coalesceChanges([edit, del]);
    expect(plan.toSend).toEqual([del]);
    expect(plan.merges).toEqual([
      { changeId: del.changeId, payload: null, others: [edit.changeId] },
    ]);
  });

  it('resends a change already on the wire alone and lets later edits wait', () => {
    const sent = change(SERVER, 'update', { a: 1 }, 1);
    const later = change(SERVER, 'update', { a: 2 });
    const plan = coalesceChanges([sent, later]);
    expect(plan.toSend).toEqual([sent]);
    expect(plan.merges).toEqual([]);
  });

  it('never resends a delete of a temporary record the server never knew', () => {
    const plan = coalesceChanges([change('local_2', 'delete', null, 1)]);
    expect(plan.toSend).toEqual([]);
    expect(plan.cancelTempRecords).toEqual([]);
  });

  it('keeps records apart, in order of first appearance', () => {
    const x1 = change('local_x', 'update', { v: 1 });
    const y1 = change(SERVER, 'update', { v: 9 });
    const x2 = change('local_x', 'update', { w: 2 });
    const plan = coalesceChanges([x1, y1, x2]);
    expect(plan.toSend.map((c) => c.recordId)).toEqual(['local_x', SERVER]);
    expect(plan.toSend[0].payload).toEqual({ v: 1, w: 2 });
  });
});
