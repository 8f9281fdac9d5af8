// The two paths of one write: the operation a screen sends and the sync push of the same
// change. A rule that guards the write must answer both alike.
import { expect } from 'vitest';
import type { GqlAnswer } from '../support/harness.js';
import type { SyncResult } from '../support/syncHelpers.js';

/** The operation refused with `message` (text or pattern), and the push REJECTED alike. */
export function expectBothRefused(
  operation: GqlAnswer,
  pushed: SyncResult,
  message: string | RegExp,
): void {
  const opMessage = operation.errors?.[0]?.message;
  expect(opMessage, 'the operation was not refused').toBeDefined();
  expect(opMessage).toMatch(message);
  expect(pushed.success, 'the push was accepted').toBe(false);
  expect(pushed.conflicts[0]).toMatchObject({ kind: 'REJECTED', reason: opMessage });
}

/** The push REJECTED one change with `message` (for a write no operation offers). */
export function expectPushRefused(pushed: SyncResult, message: string | RegExp): void {
  expect(pushed.success, 'the push was accepted').toBe(false);
  expect(pushed.conflicts[0]?.kind).toBe('REJECTED');
  expect(pushed.conflicts[0]?.reason).toMatch(message);
}

/** Both paths accepted the write. */
export function expectBothAccepted(operation: GqlAnswer, pushed: SyncResult): void {
  expect(operation.errors).toBeUndefined();
  expect(pushed.conflicts).toEqual([]);
  expect(pushed.success).toBe(true);
}
