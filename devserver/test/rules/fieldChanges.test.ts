// What a write changes, as the write rules read it: one value spelled another way is no change.
import { describe, expect, it } from 'vitest';
import type { App } from '../../src/appTypes.js';
import type { TokenClaims } from '../../src/auth/jwt.js';
import type { RecordData } from '../../src/records.js';
import {
  changedAmong,
  changes,
  sameValue,
  writes,
  writtenFields,
} from '../../src/rules/fieldChanges.js';
import type { WriteAction, WriteAttempt } from '../../src/rules/writeRule.js';

const attempt = (
  action: WriteAction,
  before: RecordData | null,
  change: RecordData | null,
  more: Partial<WriteAttempt> = {},
): WriteAttempt => ({
  app: {} as App,
  claims: {} as TokenClaims,
  storage: 'lesson_notes',
  action,
  id: before ? 'n1' : null,
  before,
  change,
  ...more,
});

describe('the same value, however the client spelled it', () => {
  it.each<[string, unknown, unknown]>([
    ['a reference as an object or an id', { id: 'c1', name: 'JSS 1' }, 'c1'],
    ['a reference kept by an older copy as _id', { _id: 'c1' }, 'c1'],
    ['a flag as 1 or true', 1, true],
    ['a flag as "true" or true', 'true', true],
    ['a flag as 0 or false', 0, false],
    ['a flag left unset or off', null, false],
    ['one instant in two forms', '2026-01-05T08:00:00.000Z', '2026-01-05T09:00:00+01:00'],
    ['an object with its keys in another order', { a: 1, b: [2, 3] }, { b: [2, 3], a: 1 }],
    ['an empty text, null and nothing', '', null],
    ['nothing and null inside an object', { a: null }, {}],
  ])('%s', (_n, a, b) => {
    expect(sameValue(a, b)).toBe(true);
    expect(sameValue(b, a)).toBe(true);
  });

  it.each<[string, unknown, unknown]>([
    ['two references', { id: 'c1' }, 'c2'],
    ['a score of 0 and no score', 0, null],
    ['a count of 1 and the text "1"', 1, '1'],
    ['two instants', '2026-01-05T08:00:00Z', '2026-01-05T08:00:01Z'],
    ['a list in another order', [1, 2], [2, 1]],
    ['an object with a different value', { a: 1 }, { a: 2 }],
    ['a flag on and off', true, 0],
    ['a text and a flag', 'yes', true],
  ])('tells apart %s', (_n, a, b) => {
    expect(sameValue(a, b)).toBe(false);
    expect(sameValue(b, a)).toBe(false);
  });
});

describe('which fields a write changes', () => {
  const stored = { title: 'Fractions', class: { id: 'c1' }, isSent: false, weekNumber: 3 };

  it('counts on an update only the fields whose value differs, for both kinds of question', () => {
    const sent = { title: 'Fractions', class: 'c1', isSent: 0, weekNumber: 4, note: '' };
    const update = attempt('update', stored, sent);
    expect(changedAmong(update, Object.keys(sent))).toEqual(['weekNumber']);
    expect(writtenFields(update)).toEqual({ weekNumber: 4 });
    expect(writes(update, 'title')).toBe(false);
  });

  it('on a create, asks `writes` about every field sent, and `changes` only about filled ones', () => {
    const create = attempt('create', null, { title: '', weekNumber: 0, isSent: false });
    expect(writtenFields(create)).toEqual({ title: '', weekNumber: 0, isSent: false });
    expect(changedAmong(create, ['title', 'weekNumber', 'isSent'])).toEqual(['weekNumber']);
  });

  it('checks every sent field where the operation asks, and never a field left out', () => {
    const resent = attempt('update', stored, { title: 'Fractions' }, { checkEverySent: true });
    expect(writes(resent, 'title')).toBe(true);
    expect(changes(resent, 'title')).toBe(false);
    expect(writes(resent, 'weekNumber')).toBe(false);
    expect(writtenFields(attempt('delete', stored, null))).toEqual({});
  });
});
